#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a package as a user of a fresh Debian 12 would meet it: in a debootstrap minbase
# chroot, `apt-get install ./kreslitko_*.deb` brings its dependencies; the program, started
# from its desktop file's Exec line as an ordinary user, shows "Form1" in an X server of this
# machine and plots; `apt-get remove kreslitko` leaves nothing of it behind.
# Needs root, debootstrap, Xvfb, openbox, xdotool, wmctrl and ImageMagick here, and Debian's
# package archive: so it is run by hand, not by CTest.
# Usage: fresh_install.sh PATH/TO/kreslitko_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
work=$(mktemp -d /var/tmp/kreslitko-fresh.XXXXXX)
root=$work/root
xvfb_pid= wm_pid= app_pid=

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    mountpoint -q "$root/proc" && umount "$root/proc"
    # --one-file-system: should an unmount have failed, nothing mounted inside is removed.
    if [ -n "${KEEP_FRESH_WORK:-}" ]; then echo "kept $work"; else rm -rf --one-file-system "$work"; fi
}
trap cleanup EXIT

step() { echo "--- $*"; }
fail() {
    echo "FAIL: $*"
    exit 1
}
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }
# Every file and directory of the root file system but the volatile ones.
snapshot() {
    in_root find / -xdev \( -path /tmp -o -path /var/cache -o -path /var/log \
        -o -path /var/lib/apt/lists -o -name '*-old' \) -prune -o -print | sort >"$1"
}

step "debootstrap minbase bookworm"
debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian >"$work/debootstrap.log" ||
    { tail "$work/debootstrap.log"; fail "debootstrap"; }
mount -t proc proc "$root/proc"
in_root apt-get update -qq
in_root useradd --create-home user
cp "$deb" "$root/tmp/"
snapshot "$work/before-install"

step "apt-get install ./$(basename "$deb")"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "./tmp/$(basename "$deb")" \
    >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "apt-get install"; }
grep -c '^Setting up ' "$work/install.log" | xargs echo "packages set up:"
in_root dpkg-query -W -f='${Package} ${Version} ${db:Status-Abbrev}\n' kreslitko
in_root dpkg -L kreslitko | sort >"$work/package-files"
snapshot "$work/after-install"

step "start from the desktop file's Exec line, as user, in Xvfb"
exec 3>"$work/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 2>"$work/xvfb.log" &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")"
openbox >/dev/null 2>&1 &
wm_pid=$!
# Bounded waits for the window manager, then for it to frame the program's window: until then
# the window may still move.
wait_for() { # description, command...
    local description=$1
    shift
    for _ in $(seq 200); do "$@" >/dev/null 2>&1 && return; sleep 0.05; done
    fail "$description"
}
wait_for "no window manager" sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"'
desktop_file=$(grep -m1 '^/usr/share/applications/.*\.desktop$' "$work/package-files")
exec_line=$(sed -n 's/^Exec=//p' "$root$desktop_file")
read -ra command <<<"${exec_line//%[fFuUick]/}"
echo "$desktop_file: Exec=$exec_line"
# The X server's abstract socket is reachable from the chroot, which shares the network.
chroot --userspec=user:user "$root" env -i HOME=/home/user PATH=/usr/bin:/bin \
    DISPLAY="$DISPLAY" LANG=C.UTF-8 "${command[@]}" 2>"$work/program.log" &
app_pid=$!
window=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1) || true
[ -n "$window" ] || { cat "$work/program.log"; fail "no window titled Form1"; }
wait_for "window not framed" sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ="
sleep 0.5
read -r x y < <(xwininfo -id "$window" |
    awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
picture() { # how many colours the 321 x 281 picture area holds, and its top-left pixel
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "321x281+$x+$y" +repage -format '%k %[hex:p{0,0}]' info:
}
before=$(picture)
xdotool mousemove $((x + 397)) $((y + 84)) click 1 # the middle of "Sinus"
sleep 0.5
after=$(picture)
echo "picture (colours, top-left pixel) before Sinus: $before; after: $after"
[[ $before == "1 "* ]] || fail "picture not empty at start"
[ "$after" = "2 FFFFFF" ] || fail "no plot: white picture with black lines expected"
wmctrl -c Form1
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.05; done
wait "$app_pid" && status=0 || status=$?
app_pid=
[ "$status" -eq 0 ] || fail "exit status $status after closing: $(cat "$work/program.log")"
echo "closed, exit status 0"
written=$(in_root find /home/user -mindepth 1 -newer "/tmp/$(basename "$deb")" -print)
[ -z "$written" ] || fail "written to the home: $written"

step "apt-get remove kreslitko"
in_root env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq kreslitko >"$work/remove.log" 2>&1 ||
    { cat "$work/remove.log"; fail "apt-get remove"; }
snapshot "$work/after-remove"
# Neither installed nor with configuration files kept: dpkg's status is "not installed".
state=$(in_root dpkg-query -W -f='${db:Status-Abbrev}' kreslitko 2>/dev/null || true)
[[ -z $state || ${state:1:1} == n ]] || fail "dpkg's state of kreslitko: $state"
comm -13 "$work/after-install" "$work/after-remove" >"$work/new"
[ ! -s "$work/new" ] || fail "new after removal: $(cat "$work/new")"
left=$(grep -i kreslitko "$work/after-remove" || true)
[ -z "$left" ] || fail "left behind: $left"
# Of the package's paths, only directories that other installed packages own may stay.
while read -r path; do
    [ -e "$root$path" ] || continue
    owners=$(in_root dpkg-query -S "$path" 2>/dev/null) || fail "left behind: $path"
    echo "stays, owned by others: $path (${owners%%:*})"
done <"$work/package-files"
echo "PASS"
