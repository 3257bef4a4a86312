#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when the program lacks one of the protections Debian builds its packages with.
# Usage: hardening.sh PROGRAM FORTIFY_PROBE_OBJECT FORTIFY_EXPECTED(1|0)
set -euo pipefail
program=$1 probe=$2 fortify_expected=$3
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# PIE, stack protector, RELRO and immediate binding. Fortify is judged on the probe instead:
# hardening-check counts the program's built-in memcpy and memmove as unprotected calls,
# though no fortify level can protect them. Control-flow protection is not among Debian
# 12's default build flags.
hardening-check --nofortify --nocfprotection "$program" || fail "hardening-check"

# What hardening-check does not look at: a stack that is not executable, and no text
# relocations (which would make code pages writable).
readelf -lW "$program" | grep -q 'GNU_STACK.* RW ' || fail "executable or missing GNU_STACK"
if readelf -dW "$program" | grep -q TEXTREL; then
    fail "text relocations"
fi

if [ "$fortify_expected" = 1 ]; then
    readelf -sW "$probe" | grep -q ' __memcpy_chk' ||
        fail "fortified calls: the probe's memcpy is not routed through __memcpy_chk"
fi
exit $status
