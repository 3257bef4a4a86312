#!/usr/bin/env bash
# Installs the build into a scratch prefix and validates the desktop integration files.
# Usage: install_layout.sh BUILD_DIR APP_ID
set -euo pipefail
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$1" --prefix "$prefix" >/dev/null
for file in bin/kreslitko share/applications/"$2".desktop share/metainfo/"$2".metainfo.xml \
    share/icons/hicolor/32x32/apps/kreslitko.png share/icons/hicolor/scalable/apps/kreslitko.svg; do
    test -f "$prefix/$file" || { echo "not installed: $file"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$2.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$2.metainfo.xml"
