#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the build into a scratch prefix and validates the desktop integration files and the
# manual page.
# Usage: install_layout.sh BUILD_DIR APP_ID
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for file in bin/kreslitko share/applications/"$2".desktop share/metainfo/"$2".metainfo.xml \
    share/icons/hicolor/32x32/apps/kreslitko.png share/icons/hicolor/scalable/apps/kreslitko.svg \
    share/man/man1/kreslitko.1.gz share/doc/kreslitko/copyright share/doc/kreslitko/changelog.gz; do
    test -f "$prefix/$file" || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$2.desktop"

# No issue of any severity, pedantic included, but these. The metainfo names its developer
# both ways, for AppStream before 1.0 (Debian 12 has 0.16), which knows only <developer_name>
# and notes <developer> as an unknown tag, and for 1.0 and later, which notes <developer_name>
# as deprecated. No homepage exists yet, which 1.0 and later warn about.
id=$2 metainfo=$prefix/share/metainfo/$2.metainfo.xml
version=$(appstreamcli --version | sed -nE 's/^AppStream version: ([0-9]+)\..*/\1/p')
[ -n "$version" ] || { echo "unknown AppStream version: $(appstreamcli --version)"; exit 1; }
if [ "$version" -lt 1 ]; then
    expected="^I: $id:[0-9]+: unknown-tag developer\$"
else
    expected="^I: $id:[0-9]+: developer-name-tag-deprecated\$|^W: $id:~: url-homepage-missing\$"
fi
status=0
report=$(appstreamcli validate --pedantic --no-net "$metainfo") || status=$?
issues=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v -E "$expected" || true)
# appstreamcli fails on any warning: only an expected one may make it fail.
if [ $status -ne 0 ] && ! grep -q -E "$expected" <<<"$report"; then
    issues+="appstreamcli exited with status $status"
fi
if [ -n "$issues" ]; then
    echo "$report"
    exit 1
fi

# man finds the page by name under the prefix, as it will under /usr.
MANPATH=$prefix/share/man man -w kreslitko >/dev/null
