#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from a configured, built tree and checks its control fields, its
# contents and lintian's verdict. A cross build names the package's architecture and what runs
# its programs (qemu-aarch64).
# Usage: package.sh BUILD_DIR VERSION APP_ID [ARCH [RUNNER...]]
set -euo pipefail
build_dir=$1 version=$2 app_id=$3 arch=${4:-$(dpkg --print-architecture)}
runner=("${@:5}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

if ! cpack -G DEB --config "$build_dir/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log"
    exit 1
fi
deb=$work/kreslitko_${version}_$arch.deb
[ -f "$deb" ] || { echo "FAIL: no kreslitko_${version}_$arch.deb in: $(ls "$work")"; exit 1; }
dpkg-deb -I "$deb"

# Control fields: field, then an extended regular expression its whole value must match.
while read -r field pattern; do
    value=$(dpkg-deb -f "$deb" "$field")
    [[ $value =~ ^$pattern$ ]] || fail "$field is '$value', expected /$pattern/"
done <<FIELDS
Package kreslitko
Version ${version//./\\.}
Architecture $arch
Section graphics
Priority optional
Maintainer [^<>]+ <[^@<>]+@[^@<>]+>
Recommends qt6-wayland, qt6-translations-l10n
Description plot a sine curve and draw simple figures.*
FIELDS
# Depends: what the program loads at run time, and everything dpkg-shlibdeps finds for it
# here, whatever this release names the library packages.
depends=$(dpkg-deb -f "$deb" Depends | sed -E 's/, */\n/g')
for package in fonts-dejavu-extra qt6-qpa-plugins; do
    cut -d' ' -f1 <<<"$depends" | grep -qxF "$package" || fail "Depends lacks $package: $depends"
done
root=$work/root
dpkg-deb -x "$deb" "$root"
program=$root/usr/bin/kreslitko
mkdir -p "$work/shlibdeps/debian"
touch "$work/shlibdeps/debian/control"
shlibdeps=$(cd "$work/shlibdeps" && dpkg-shlibdeps -O "$program" 2>/dev/null |
    sed -E 's/^shlibs:Depends=//; s/, */\n/g')
[ -n "$shlibdeps" ] || fail "dpkg-shlibdeps found no dependency"
while read -r entry; do
    grep -qxF "$entry" <<<"$depends" || fail "Depends lacks dpkg-shlibdeps' '$entry': $depends"
done <<<"$shlibdeps"
# The libraries the program loads, as ldd lists them: its own dynamic loader's list, which
# also works for another architecture's program under its emulator.
loader=$(readelf -lW "$program" | sed -nE 's/.*Requesting program interpreter: (.*)]$/\1/p')
libraries=$("${runner[@]}" "$loader" --list "$program")
# The package whose file the program loads for a library (dpkg knows some files by their
# path outside /usr, some inside it).
owner() {
    local path
    path=$(awk -v library="$1" '$1 == library { print $3 }
        $2 != "=>" && substr($1, length($1) - length(library)) == "/" library { print $1 }' \
        <<<"$libraries")
    [ -n "$path" ] || return 0
    for candidate in "$path" "$(realpath "$path")" "${path#/usr}" "/usr${path#/usr}"; do
        if dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/:.*//p' | grep .; then
            return
        fi
    done
}
while read -r library; do
    package=$(owner "$library")
    [ -n "$package" ] || { fail "no installed package provides $library"; continue; }
    cut -d' ' -f1 <<<"$shlibdeps" | grep -qxF "$package" ||
        fail "$library (package $package) is in no dpkg-shlibdeps entry: $shlibdeps"
done < <(readelf -dW "$program" | sed -nE 's/.*\(NEEDED\).*\[(.*)\]$/\1/p')

# Contents: exactly these files, all owned by root, none under /usr/local.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ { print $6 }' <<<"$listing" | sort)
expected=$(sort <<FILES
./usr/bin/kreslitko
./usr/share/applications/$app_id.desktop
./usr/share/doc/kreslitko/changelog.gz
./usr/share/doc/kreslitko/copyright
./usr/share/icons/hicolor/32x32/apps/kreslitko.png
./usr/share/icons/hicolor/scalable/apps/kreslitko.svg
./usr/share/man/man1/kreslitko.1.gz
./usr/share/metainfo/$app_id.metainfo.xml
FILES
)
[ "$files" = "$expected" ] || fail "contents differ:"$'\n'"$(diff <(echo "$expected") <(echo "$files"))"
awk '$2 != "root/root" { print; bad = 1 } END { exit bad }' <<<"$listing" || fail "not owned by root"
if grep -q '\./usr/local' <<<"$listing"; then
    fail "files under /usr/local"
fi
grep -q '^-rwxr-xr-x .* \./usr/bin/kreslitko$' <<<"$listing" || fail "program not mode 755"

if readelf -SW "$program" | grep -qE '\.symtab|\.debug_'; then
    fail "program not stripped"
fi
# gzip -9n: maximum compression flag (XFL 2), no stored name (FLG bit 3), time stamp 0.
for gz in usr/share/man/man1/kreslitko.1.gz usr/share/doc/kreslitko/changelog.gz; do
    read -r flags mtime xfl < <(od -An -j3 -N6 -tu1 "$root/$gz" |
        awk '{ print $1, $2 + $3 + $4 + $5, $6 }')
    [ $((flags & 8)) -eq 0 ] && [ "$mtime" -eq 0 ] && [ "$xfl" -eq 2 ] ||
        fail "$gz not compressed with gzip -9n (flags $flags, mtime $mtime, xfl $xfl)"
done
newest=$(grep -o -m1 '<release version="[^"]*"' "$root/usr/share/metainfo/$app_id.metainfo.xml")
[ "$newest" = "<release version=\"$version\"" ] || fail "newest metainfo release: $newest"

# lintian's errors fail; its warnings and notes are listed for the record.
lintian --fail-on error --display-info --no-tag-display-limit "$deb" || fail "lintian"
exit $status
