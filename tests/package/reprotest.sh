#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes a package twice with reprotest from a copy of this source tree, the second time in
# another folder, at another time, under another umask, locale and time zone, on another number
# of CPUs, and as another user where KRESLITKO_REPROTEST_USER names one that this user may sudo
# to; passes when both give the same bytes, and prints diffoscope's report where they differ.
# reprotest's log names each variation as it applies it.
# Usage: reprotest.sh deb|windows
#   deb: scripts/package's build-package/kreslitko_<version>_<arch>.deb
#   windows: scripts/package-windows's zip and MSI,
#            build-windows-package/kreslitko-<version>-windows-x86_64.{zip,msi}
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-} in
deb) command=scripts/package artifact='build-package/kreslitko_*.deb' ;;
windows)
    command=scripts/package-windows
    artifact='build-windows-package/kreslitko-*.zip build-windows-package/kreslitko-*.msi'
    ;;
*)
    echo "usage: $0 deb|windows" >&2
    exit 2
    ;;
esac

work=$(mktemp -d)
# reprotest's other locale, Estonian, whose order of letters is not C's, made here (a minimal
# system has no locale but C) in a folder that the other user can read too. The build command
# names it: sudo, as any setuid program, drops LOCPATH.
locales=$(mktemp -d)
trap 'rm -rf "$work" "$locales"' EXIT
chmod 755 "$locales"
localedef -i et_EE -f UTF-8 "$locales/et_EE.UTF-8"
# What a clone of the tree holds, with the changes not yet committed: no build folder.
mkdir "$work/source"
git -C "$repo" ls-files -z --cached --others --exclude-standard |
    (cd "$repo" && while IFS= read -r -d '' file; do
        [ ! -e "$file" ] || printf '%s\0' "$file"
    done | xargs -0 cp -a --parents -t "$work/source")

variations=build_path,time,umask,locales,timezone,num_cpus
# reprotest becomes the other user with "sudo -h localhost", which the sudo of Debian 12 refuses
# ("a remote host may only be specified when listing privileges").
if [ -z "${KRESLITKO_REPROTEST_USER:-}" ]; then
    echo "reprotest.sh: no second user in KRESLITKO_REPROTEST_USER: the user stays the same"
elif ! sudo -h localhost -u "$KRESLITKO_REPROTEST_USER" true 2>/dev/null; then
    echo "reprotest.sh: this sudo refuses reprotest's 'sudo -h localhost': the user stays the same"
else
    user=$KRESLITKO_REPROTEST_USER
    variations+=",user_group,user_group.available+=$user:$(id -gn "$user")"
fi
# The first build runs on half the CPUs, the second on more. The store keeps both builds'
# artifacts for diffoscope and is removed with the rest.
cd "$work/source"
status=0
reprotest --verbosity 1 --min-cpus $((($(nproc) + 1) / 2)) --variations="$variations" \
    --store-dir "$work/artifacts" -s . "LOCPATH=$locales $command" "$artifact" -- null 2>&1 |
    tee "$work/reprotest.log" || status=$?

# A variation that reprotest could not apply would pass unnoticed: its log says which it varied.
experiment=$(grep -m1 '^INFO:reprotest:build "experiment-1":' "$work/reprotest.log") || true
for variation in ${variations//,/ }; do
    [[ $variation == *.* ]] && continue
    [[ $experiment == *"vary $variation,"* || $experiment == *"vary $variation" ]] ||
        { echo "FAIL: reprotest did not vary $variation"; status=1; }
done
if grep -qE 'IGNORING user_group|num_cpus is ineffective|cannot change locale' \
    "$work/reprotest.log"; then
    echo "FAIL: a variation was ineffective"
    status=1
fi
exit "$status"
