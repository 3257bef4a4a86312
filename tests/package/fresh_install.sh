#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks a package as a user of a fresh Debian 12 would meet it: in a debootstrap minbase
# chroot, `apt-get install ./kreslitko_*.deb` brings its dependencies; the program, started
# as an ordinary user from its desktop file's Exec line and by gtk-launch, shows "Form1" in an
# X server of this machine, plots, and writes nothing; `apt-get remove kreslitko` leaves
# nothing of it behind.
# Needs root, debootstrap, Xvfb, openbox, xdotool, wmctrl and ImageMagick here, and Debian's
# package archive: so it is run by hand, not by CTest.
# Usage: fresh_install.sh PATH/TO/kreslitko_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "$1")
# The middle of "Sinus" in the window at 96 dpi, as the end-to-end suite reads it from Unit1.ui.
centre=$(python3 -B -c 'import sys; sys.path.insert(0, sys.argv[1])
from layout import Layout; print(*Layout().centre("Sinus"))' "$(dirname "$0")/../e2e")
read -r sinus_x sinus_y <<<"$centre"
work=$(mktemp -d /var/tmp/kreslitko-fresh.XXXXXX)
root=$work/root
xvfb_pid= wm_pid= launcher_pid=

cleanup() {
    set +e
    for pid in "$launcher_pid" "${program_pid:-}" "$wm_pid" "$xvfb_pid"; do
        [ -n "$pid" ] && kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    mountpoint -q "$root/proc" && umount "$root/proc"
    # --one-file-system: should the unmount have failed, nothing mounted inside is removed.
    if [ -n "${KEEP_FRESH_WORK:-}" ]; then
        echo "kept $work"
    else
        rm -rf --one-file-system "$work"
    fi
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
    in_root find / -xdev \( -path /tmp -o -path /run -o -path /var/cache -o -path /var/log \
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

step "start it as a user in Xvfb: by gtk-launch, as the menu does, and by the Exec line"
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
# A login session's runtime folder.
in_root install -d -m 700 -o user -g user /run/user/1000

picture() { # how many colours the 321 x 281 picture area holds, and its top-left pixel
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "321x281+$x+$y" +repage -format '%k %[hex:p{0,0}]' info:
}

# Starts the command in the chroot as the user, checks that Form1 shows and plots, and closes
# it; sets status to the command's exit status.
run_as_user() {
    echo "started by: $*"
    # The X server's abstract socket is reachable from the chroot, which shares the network.
    chroot --userspec=user:user "$root" env -i HOME=/home/user PATH=/usr/bin:/bin \
        DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=/run/user/1000 LANG=C.UTF-8 "$@" \
        >"$work/program.log" 2>&1 &
    launcher_pid=$!
    window=$(timeout 20 xdotool search --sync --name '^Form1$' | head -1) || true
    [ -n "$window" ] || { cat "$work/program.log"; fail "no window titled Form1"; }
    wait_for "window not framed" sh -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q ="
    sleep 0.5
    read -r x y < <(xwininfo -id "$window" |
        awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF} END {print x, y}')
    before=$(picture)
    xdotool mousemove $((x + sinus_x)) $((y + sinus_y)) click 1
    sleep 0.5
    after=$(picture)
    echo "picture (colours, top-left pixel) before Sinus: $before; after: $after"
    [[ $before == "1 "* ]] || fail "picture not empty at start"
    [ "$after" = "2 FFFFFF" ] || fail "no plot: white picture with black lines expected"
    program_pid=$(xdotool getwindowpid "$window")
    wmctrl -c Form1
    for _ in $(seq 100); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.05; done
    kill -0 "$program_pid" 2>/dev/null && fail "still running after its window was closed"
    program_pid=
    wait "$launcher_pid" && status=0 || status=$?
    launcher_pid=
    echo "closed; the program ended, $1 with status $status"
}

desktop_file=$(grep -m1 '^/usr/share/applications/.*\.desktop$' "$work/package-files")
exec_line=$(sed -n 's/^Exec=//p' "$root$desktop_file")
echo "$desktop_file: Exec=$exec_line"
# Directly from the Exec line first: the program's own status shows, and anything it wrote.
read -ra command <<<"${exec_line//%[fFuUick]/}"
run_as_user "${command[@]}"
[ "$status" -eq 0 ] || fail "exit status $status: $(cat "$work/program.log")"
written=$(in_root find /home/user /run/user/1000 -mindepth 1 -newer "/tmp/$(basename "$deb")")
[ -z "$written" ] || fail "written to the home or the runtime folder: $written"
if [ -x "$root/usr/bin/gtk-launch" ]; then # the dependencies' recommendations bring it
    run_as_user gtk-launch "$(basename "$desktop_file" .desktop)"
    [ "$status" -eq 0 ] || fail "gtk-launch: $(cat "$work/program.log")"
else
    fail "no gtk-launch in the chroot"
fi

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
    echo "stays, owned by $(tr ',' '\n' <<<"${owners%%:*}" | wc -l) other package(s): $path"
done <"$work/package-files"
echo "PASS"
