#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/test tests every build, also after one has failed, and gives each build's verdict.
# It runs in a copy of its folder whose setup, build and CTest are stand-ins; each case says
# which builds fail and how, and the summary and exit status expected.
# Usage: test_build_verdicts.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

mkdir -p "$work/scripts" "$work/bin"
cp "$script" "$work/scripts/test"
printf '#!/bin/sh\nexit 0\n' >"$work/scripts/setup"
# A build folder named in BROKEN does not build.
cat >"$work/scripts/build" <<'STANDIN'
#!/bin/sh
mkdir -p "$1"
case " $BROKEN " in *" $1 "*) exit 1 ;; esac
STANDIN
# The tests of a build folder named in FAILING fail; CTest's log gets its closing line.
cat >"$work/bin/ctest" <<'STANDIN'
#!/bin/sh
while [ $# -gt 0 ]; do
    case $1 in
    --test-dir) folder=$2 ;;
    --output-log) log=$2 ;;
    esac
    shift
done
case " $FAILING " in
*" $folder "*)
    echo "50% tests passed, 1 tests failed out of 2" >"$log"
    exit 8
    ;;
esac
echo "100% tests passed, 0 tests failed out of 2" >"$log"
STANDIN
chmod +x "$work/scripts/"* "$work/bin/ctest"

expect() { # case, builds, broken folders, failing folders, exit status, summary
    local output code=0 summary
    output=$(cd "$work" && PATH="$work/bin:$PATH" KRESLITKO_TEST_BUILDS=$2 BROKEN=$3 FAILING=$4 \
        scripts/test 2>&1) || code=$?
    summary=$(sed -n '/^--- summary$/,$p' <<<"$output" | tail -n +2)
    if [ "$code" -ne "$5" ] || [ "$summary" != "$6" ]; then
        printf 'FAIL %s\n  expected (status %s): %s\n  actual (status %s):   %s\n' \
            "$1" "$5" "$6" "$code" "$summary"
        status=1
    fi
}

passed="100% tests passed, 0 tests failed out of 2"
expect "both pass" "sanitized plain" "" "" 0 "PASS sanitized build: $passed
PASS plain build: $passed"
expect "the first does not build" "sanitized plain" build-sanitize "" 1 \
    "FAIL sanitized build: it did not build
PASS plain build: $passed"
expect "the first one's tests fail" "sanitized plain" "" build-sanitize 1 \
    "FAIL sanitized build (status 8): 50% tests passed, 1 tests failed out of 2
PASS plain build: $passed"
expect "the last one's tests fail" "sanitized plain" "" build 1 "PASS sanitized build: $passed
FAIL plain build (status 8): 50% tests passed, 1 tests failed out of 2"
expect "one build chosen" plain "" build-sanitize 0 "PASS plain build: $passed"
expect "an unknown build" "plain windows95" "" "" 2 ""
exit $status
