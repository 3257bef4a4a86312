#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds Qt for Windows twice with scripts/build-qt-windows, at once, in two caches of their own
# in folders of different names and depths, and checks that the two give the same DLLs; where
# they differ, prints diffoscope's report. Leaves the machine's own cache alone and removes both.
# Run by hand: it takes as long as two builds of Qt side by side (see doc/packaging.md).
# KRESLITKO_JOBS sets each build's parallelism (default: half the cores).
# Usage: tests/package/qt_windows_twice.sh
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/var/tmp}/kreslitko-qt-twice.XXXXXX")
pids=()
# Each build is a session of its own: one kill ends it with its compilers.
stop_builds() {
    local pid
    for pid in "${pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
    wait
}
trap 'stop_builds; rm -rf "$work"' EXIT
export KRESLITKO_JOBS=${KRESLITKO_JOBS:-$((($(nproc) + 1) / 2))}
"$repo/scripts/setup-windows" >/dev/null

start=$SECONDS
builds=("$work/first" "$work/second/in/a/deeper/folder")
for cache in "${builds[@]}"; do
    mkdir -p "$cache"
    KRESLITKO_QT_WINDOWS_CACHE=$cache setsid "$repo/scripts/build-qt-windows" \
        >"$cache.prefix" 2>"$cache.log" &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || {
        grep -A12 '^FAILED: ' "${builds[$i]}.log" || tail -20 "${builds[$i]}.log"
        echo "FAIL: build $((i + 1)) of Qt"
        exit 1
    }
done
pids=()
echo "two builds of Qt: $((SECONDS - start)) s with $KRESLITKO_JOBS jobs each"

first=$(cat "${builds[0]}.prefix") second=$(cat "${builds[1]}.prefix")
dlls=$(cd "$first" && find . -name '*.dll' | LC_ALL=C sort)
[ -n "$dlls" ] || {
    echo "FAIL: no DLL in $first"
    exit 1
}
[ "$dlls" = "$(cd "$second" && find . -name '*.dll' | LC_ALL=C sort)" ] || {
    echo "FAIL: the two builds made different DLLs"
    exit 1
}
status=0
while read -r dll; do
    if ! cmp -s "$first/$dll" "$second/$dll"; then
        echo "FAIL: $dll differs"
        diffoscope --no-progress "$first/$dll" "$second/$dll" || true
        status=1
    fi
done <<<"$dlls"
[ "$status" -ne 0 ] || echo "PASS: $(wc -l <<<"$dlls") DLLs identical"
exit "$status"
