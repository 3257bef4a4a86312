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

# No issue of any severity, pedantic included, but one: AppStream before 1.0 (Debian 12 has
# 0.16) does not know <developer> yet and notes it as an unknown tag.
report=$(appstreamcli validate --pedantic --no-net "$prefix/share/metainfo/$2.metainfo.xml")
issues=$(grep -E '^[EWIP]: ' <<<"$report" | grep -v -E '^I: [^ ]+ unknown-tag developer$' || true)
if [ -n "$issues" ]; then
    echo "$report"
    exit 1
fi

# man finds the page by name under the prefix, as it will under /usr.
MANPATH=$prefix/share/man man -w kreslitko >/dev/null
