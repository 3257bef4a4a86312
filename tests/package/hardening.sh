#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fails when the program lacks one of the protections Debian builds its packages with.
# Usage: hardening.sh PROGRAM FORTIFY_PROBE_OBJECT FORTIFY_EXPECTED(1|0) DEB_BUILD_MAINT_OPTIONS
set -euo pipefail
program=$1 probe=$2 fortify_expected=$3 maint_options=$4
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

# What Debian's packages get on this release (the options the build took its flags from),
# checked as this release's hardening-check checks it. Fortify is judged on the probe instead:
# hardening-check counts the program's built-in memcpy and memmove as unprotected calls,
# though no fortify level can protect them.
features=$(DEB_BUILD_MAINT_OPTIONS=$maint_options dpkg-buildflags --query-features hardening |
    awk '/^Feature:/ { feature = $2 } /^Enabled: yes/ { print feature }')
[ -n "$features" ] || fail "dpkg-buildflags reports no hardening feature"
enabled() { grep -qx "$1" <<<"$features"; }
checks=$(hardening-check --help || true)
supported() { grep -q -- "$1" <<<"$checks"; }
skip=(--nofortify)
expect() { # FEATURE OPTION: the check that OPTION turns off is skipped unless FEATURE is on
    if ! enabled "$1" && supported "$2"; then
        skip+=("$2")
    fi
}
expect pie --nopie
expect stackprotector --nostackprotector
expect relro --norelro
expect bindnow --nobindnow
# Debian's "branch" feature is control-flow protection on x86 and branch protection on ARM.
# A linked program is marked with it only if every object in it is, and the C library's own
# start files are not (on Debian 13 no program passes hardening-check's test of it), so it too
# is judged on the probe, whose marks show what the compiler made of our flags.
for option in --nocfprotection --nobranchprotection; do
    if supported "$option"; then
        skip+=("$option")
    fi
done
case $(dpkg --print-architecture) in
    amd64 | i386) branch_mark="x86 feature: IBT, SHSTK" ;;
    arm64) branch_mark="AArch64 feature: BTI, PAC" ;;
    *) branch_mark= ;;
esac
if enabled branch && [ -n "$branch_mark" ]; then
    readelf -nW "$probe" | grep -q "$branch_mark" ||
        fail "branch protection: the probe is not marked with $branch_mark"
fi
hardening-check "${skip[@]}" "$program" || fail "hardening-check ${skip[*]}"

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
