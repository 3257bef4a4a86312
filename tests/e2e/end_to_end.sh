#!/usr/bin/env bash
# Drives the real program in its own X server with real input events (xdotool) and reads
# what the screen shows (ImageMagick import). Usage: end_to_end.sh path/to/kreslitko
set -uo pipefail

program=$(realpath "$1")
work=$(mktemp -d)
passed=0
failed=0
xvfb_pid=
wm_pid=
app_pid=

cleanup() {
    [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    [ -n "${KEEP_E2E_WORK:-}" ] && echo "kept $work" || rm -rf "$work"
}
trap cleanup EXIT

check() { # description, actual, expected
    if [ "$2" = "$3" ]; then
        passed=$((passed + 1))
    else
        failed=$((failed + 1))
        echo "FAIL: $1: got '$2', expected '$3'"
    fi
}

# Starts a fresh X server whose resources hold the given Xft.dpi; -noreset keeps them when
# the last client leaves.
start_x() {
    exec 3>"$work/display"
    Xvfb -displayfd 3 -noreset -nolisten tcp -screen 0 1024x768x24 2>"$work/xvfb.log" &
    xvfb_pid=$!
    exec 3>&-
    for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
    export DISPLAY=":$(cat "$work/display")"
    echo "Xft.dpi: $1" | xrdb -merge
}

stop_x() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    wm_pid=
    xvfb_pid=
    rm -f "$work/display"
}

# The program sees an empty home of its own, so anything it writes there shows. Arguments
# go before the program: "strace -o FILE ..." traces it.
start_program() {
    rm -rf "$work/home" "$work/runtime"
    mkdir -p "$work/home/.config" "$work/home/.cache" "$work/runtime"
    chmod 700 "$work/runtime"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" \
        XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$@" "$program" 2>"$work/program.log" &
    app_pid=$!
    window=$(timeout 10 xdotool search --sync --name '^Form1$' | head -1)
    if [ -z "$window" ]; then
        echo "FAIL: no window titled Form1 appeared"
        cat "$work/program.log"
        exit 1
    fi
    sleep 0.3
}

# Waits up to 5 s for the program to end after its window was closed; sets status.
await_program() {
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill "$app_pid" 2>/dev/null && echo "program still running after its window closed"
    wait "$app_pid"
    status=$?
    app_pid=
    [ "$status" -eq 0 ] || cat "$work/program.log"
}

frame_geometry() { # a window's outer frame as the window manager drew it: "X Y WIDTH HEIGHT"
    local frame
    frame=$(xwininfo -tree -id "$1" | awk '/Parent window id/ {print $4}')
    xwininfo -id "$frame" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        /Width/ {w=$NF} /Height/ {h=$NF} END {print x, y, w, h}'
}

client_origin() { # the window's client area on the screen, as "X Y"
    xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        END {print x, y}'
}

shoot() {
    sleep 0.3
    import -window root "$work/screen.png"
    read -r origin_x origin_y < <(client_origin)
}

# Colours of points given in client coordinates, as hex RRGGBB, one per argument "X,Y".
colours() {
    local format=
    for point in "$@"; do
        format+="%[hex:p{$((origin_x + ${point%,*})),$((origin_y + ${point#*,}))}] "
    done
    convert "$work/screen.png" -format "${format% }" info:
}

repeat_colour() { # colour, count
    local out=
    for _ in $(seq "$2"); do out+="$1 "; done
    echo "${out% }"
}

picture() { # crops the picture area, given as "WIDTHxHEIGHT", to a file
    convert "$work/screen.png" -crop "$1+$origin_x+$origin_y" +repage "$2"
}

picture_colours() { # picture size "WIDTHxHEIGHT": how many colours it holds, and its first
    picture "$1" "$work/picture.png"
    convert "$work/picture.png" -format '%k %[hex:p{0,0}]' info:
}

stop_program() {
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null
    app_pid=
}

click_at() { # client X, client Y
    xdotool mousemove "$((origin_x + $1))" "$((origin_y + $2))" click 1
}

plot_end_points=(21,62 278,250 0,225 3,228 318,248 106,189 109,184 160,128 177,125 225,164)

echo "--- at 96 dpi, no window manager"
start_x 96
start_program
shoot
read -r x y < <(client_origin)
check "window position" "$x $y" "198 112"
check "window size" "$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {print $2}')" "467x312"
background=$(colours 400,250)
check "picture area before any command shows the form" "$(colours 0,0 160,140 320,280)" \
    "$(repeat_colour "$background" 3)"
check "task-bar title" "$(xprop -id "$window" _NET_WM_ICON_NAME | cut -d'"' -f2)" "kreslitko"
check "window class, as the desktop file's StartupWMClass" \
    "$(xprop -id "$window" WM_CLASS | cut -d'"' -f4)" \
    "$(sed -n 's/^StartupWMClass=//p' "$(dirname "$0")/../../ui/desktop/"*.desktop)"
check "task-bar icon is 32 x 32" "$(xprop -id "$window" _NET_WM_ICON | grep -o 'Icon (32 x 32)')" \
    "Icon (32 x 32)"

xdotool key Return
shoot
check "Enter right after start plots the sine" "$(colours "${plot_end_points[@]}")" \
    "$(repeat_colour 000000 ${#plot_end_points[@]})"
check "rest of the picture is white" "$(colours 300,20 320,280 0,0)" "FFFFFF FFFFFF FFFFFF"
picture 321x281 "$work/first.png"

click_at 397 84
click_at 397 84
shoot
picture 321x281 "$work/again.png"
check "two more presses of Sinus change nothing" \
    "$(compare -metric AE "$work/first.png" "$work/again.png" null: 2>&1)" "0"

click_at 397 20
shoot
check "UvodPokus draws the red square over the plot" "$(colours 100,150 200,100 200,200 50,100)" \
    "FF0000 FF0000 FFFFFF 000000"

click_at 397 52
chooser=$(timeout 10 xdotool search --sync --name '^Select Color$' | head -1)
sleep 0.3
read -r cx cy < <(xwininfo -id "$chooser" | awk '/Absolute upper-left X/ {x=$NF}
    /Absolute upper-left Y/ {y=$NF} END {print x, y}')
read -r cw ch < <(xdotool getwindowgeometry "$chooser" | awk -Fx '/Geometry/ {
    split($1, w, " "); print w[2], $2}')
check "chooser centred across and a third down" "$cx $cy" "$(((1024 - cw) / 2)) $(((768 - ch) / 3))"
xdotool key alt+h ctrl+a
xdotool type '#00c800'
xdotool key Return
sleep 0.3
check "chooser closed on Enter" "$(xdotool search --name '^Select Color$' | wc -l)" "0"
click_at 397 20
shoot
check "confirmed colour fills the next square and circle" \
    "$(colours 200,200 110,250 105,105 100,150)" "00C800 00C800 00C800 FF0000"

click_at 397 156
shoot
check "Smazat whitens the whole picture" "$(picture_colours 321x281)" "1 FFFFFF"

stop_program
# fontconfig writes its own cache there when the system's font cache is stale; that is not ours.
if [ -d "$work/home/.cache/fontconfig" ]; then
    echo "note: fontconfig cached fonts in the home, the system's font cache being stale"
fi
check "nothing written to the home" \
    "$(find "$work/home" -type f -not -path "$work/home/.cache/fontconfig/*" | wc -l)" "0"
stop_x

echo "--- at 120 dpi, no window manager"
start_x 120
start_program
xdotool windowsize "$window" 700 500
xdotool key Return
shoot
check "scaled plot end points" "$(colours 26,77 342,308 0,277)" "000000 000000 000000"
check "picture is 395 x 346" "$(colours 394,345 395,200 200,346)" \
    "FFFFFF $(repeat_colour "$(colours 600,450)" 2)"
click_at 489 192
shoot
check "scaled Smazat button at (443, 177) clears the picture" "$(picture_colours 395x346)" \
    "1 FFFFFF"
stop_program
stop_x

echo "--- under a window manager"
start_x 96
cat >"$work/rc.xml" <<'XML'
<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications><application class="kreslitko" title="Form1"><maximized>MAXIMIZED</maximized></application></applications>
</openbox_config>
XML
sed 's/MAXIMIZED/no/' "$work/rc.xml" >"$work/rc-normal.xml"
openbox --config-file "$work/rc-normal.xml" >"$work/wm.log" 2>&1 &
wm_pid=$!
sleep 0.5
# LeakSanitizer cannot run under ptrace; the other runs check for leaks.
start_program env ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" \
    strace -f -qq -e trace=%file -o "$work/trace"
check "outer frame at 198, 112, 467 x 312" "$(frame_geometry "$window")" "198 112 467 312"
shoot
click_at 397 84
click_at 397 20
click_at 397 52
chooser=$(timeout 10 xdotool search --sync --name '^Select Color$' | head -1)
sleep 0.5
read -r fx fy fw fh < <(frame_geometry "$chooser")
check "framed chooser centred across and a third down" "$fx $fy" \
    "$(((1024 - fw) / 2)) $(((768 - fh) / 3))"
xdotool key alt+h ctrl+a
xdotool type '#123456'
xdotool key Return
sleep 0.3
click_at 397 156
wmctrl -c Form1
await_program
check "closing the window ends the program with status 0" "$status" "0"
# fontconfig's own caches aside (its current and its legacy place), as above.
check "no file opened for writing in the home, its configuration or its cache" \
    "$(grep -E "\"$work/home" "$work/trace" | grep -E 'O_WRONLY|O_RDWR|O_CREAT|mkdir|rename|unlink' |
        grep -vcE "\"$work/home/(\.cache/fontconfig|\.fontconfig)")" "0"
kill "$wm_pid"
wait "$wm_pid" 2>/dev/null

sed 's/MAXIMIZED/yes/' "$work/rc.xml" >"$work/rc-max.xml"
openbox --config-file "$work/rc-max.xml" >"$work/wm.log" 2>&1 &
wm_pid=$!
sleep 0.5
start_program
shoot
check "window manager's maximise obeyed" \
    "$(xprop -id "$window" _NET_WM_STATE | grep -c MAXIMIZED_HORZ)" "1"
read -r cw ch < <(xdotool getwindowgeometry "$window" | awk -Fx '/Geometry/ {
    split($1, w, " "); print w[2], $2}')
background=$(colours $((cw - 5)),$((ch - 5)))
check "controls stay top left, the rest shows the background" \
    "$(colours 0,0 320,280 500,100 $((cw / 2)),$((ch - 20)))" "$(repeat_colour "$background" 4)"
click_at 397 84
shoot
check "Sinus button still at (360, 72) and plots" "$(colours 21,62 0,225)" "000000 000000"
wmctrl -c Form1
await_program
check "closing the maximised window ends the program with status 0" "$status" "0"
stop_x

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
