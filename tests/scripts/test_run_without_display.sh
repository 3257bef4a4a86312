#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/run sets up and builds with or without a display; without one it says how to start
# the program, starts nothing and exits non-zero. It runs in a copy of its folder whose setup,
# build and program are stand-ins that record that they ran.
# Usage: test_run_without_display.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

mkdir -p "$work/scripts" "$work/build/bin"
cp "$script" "$work/scripts/run"
chmod +x "$work/scripts/run"
for part in scripts/setup scripts/build build/bin/kreslitko; do
    printf '#!/bin/sh\necho "ran %s" >>"%s/ran"\n' "$part" "$work" >"$work/$part"
    chmod +x "$work/$part"
done

expect() { # case, DISPLAY, WAYLAND_DISPLAY, exit status, what ran, pattern of what it said
    local said code=0 ran
    rm -f "$work/ran"
    said=$(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY ${2:+DISPLAY=$2} \
        ${3:+WAYLAND_DISPLAY=$3} scripts/run 2>&1) || code=$?
    ran=
    [ ! -f "$work/ran" ] || ran=$(tr '\n' ' ' <"$work/ran")
    if [ "$code" -ne "$4" ] || [ "$ran" != "$5" ] || ! grep -Eq "$6" <<<"$said"; then
        printf 'FAIL %s\n  expected (status %s): %s, saying /%s/\n  actual (status %s):   %s, saying %s\n' \
            "$1" "$4" "$5" "$6" "$code" "$ran" "$said"
        status=1
    fi
}

built="ran scripts/setup ran scripts/build "
expect "no display" "" "" 1 "$built" "not started.*scripts/run or build/bin/kreslitko"
expect "X display" ":99" "" 0 "${built}ran build/bin/kreslitko " ""
expect "Wayland display" "" "wayland-9" 0 "${built}ran build/bin/kreslitko " ""
exit "$status"
