#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when the Windows executable lacks what its build asks for: a GUI program (no console),
# relocated at random anywhere in the 64-bit space (ASLR with high entropy, which needs its
# relocations kept), data never run (DEP), the stack protector linked in, and the icon and
# version resource.
# Usage: hardening.sh OBJDUMP PROGRAM.exe
set -euo pipefail
objdump=$1 program=$2
status=0
fail() {
    echo "FAIL: $*"
    status=1
}
headers=$("$objdump" -p "$program")
sections=$("$objdump" -h "$program")

grep -Eq '^Subsystem[[:space:]]+0+2[[:space:]]+\(Windows GUI\)' <<<"$headers" ||
    fail "not a GUI program"
for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do
    # The flags are listed one a line below DllCharacteristics.
    grep -Eq "^[[:space:]]+$flag\$" <<<"$headers" || fail "DllCharacteristics lacks $flag"
done
grep -Eq '[[:space:]]\.reloc[[:space:]]' <<<"$sections" || fail "no relocations: ASLR cannot move it"
grep -Eq '[[:space:]]\.rsrc[[:space:]]' <<<"$sections" || fail "no resources"
# -fstack-protector-strong calls __stack_chk_fail from GCC's libssp when a guard breaks.
awk '/DLL Name: libssp-0.dll/ { dll = 1; next } /DLL Name:/ { dll = 0 } dll' <<<"$headers" |
    grep -q '__stack_chk_fail' || fail "no stack protector: __stack_chk_fail is not imported"
# The version resource's strings are UTF-16.
resources=$(strings -el "$program")
for key in VS_VERSION_INFO FileVersion ProductName LegalCopyright; do
    grep -qx "$key" <<<"$resources" || fail "the version resource lacks $key"
done
[ "$status" -eq 0 ] && echo "PASS: GUI, ASLR with high entropy, DEP, stack protector, resources"
exit "$status"
