#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# scripts/test-release takes the Debian archives that apt would use: enabled sources of binary
# packages only, in either format. Each case is a sources folder and the archives expected.
# Usage: test_release_sources.sh SCRIPT
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

# Runs the script on the sources in $work/$1 alone; apt's other configuration is left out.
archives() {
    mkdir -p "$work/$1/lists" "$work/$1/parts"
    cat >"$work/$1/apt.conf" <<CONF
Dir::Etc::main "/dev/null";
Dir::Etc::parts "$work/$1/parts";
Dir::Etc::sourcelist "/dev/null";
Dir::Etc::sourceparts "$work/$1/sources.list.d";
Dir::State::lists "$work/$1/lists";
CONF
    APT_CONFIG=$work/$1/apt.conf "$script" --mirrors 2>&1
}

expect() { # case, expected output
    local actual
    actual=$(archives "$1") || true
    if [ "$actual" != "$2" ]; then
        printf 'FAIL %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$actual"
        status=1
    fi
}

mkdir -p "$work/deb822/sources.list.d"
cat >"$work/deb822/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://disabled.example/debian
Suites: bookworm
Components: main
Enabled: no

Types: deb-src
URIs: http://sources-only.example/debian
Suites: bookworm
Components: main

Types: deb
URIs: http://mirror.example/debian/
Suites: bookworm bookworm-updates
Components: main

Types: deb
URIs: http://security.example/debian-security
Suites: bookworm-security
Components: main
SOURCES
expect deb822 "archive http://mirror.example/debian
security http://security.example/debian-security"

mkdir -p "$work/one-line/sources.list.d"
cat >"$work/one-line/sources.list.d/other.list" <<'SOURCES'
deb https://packages.example/apt cloud-sdk-trixie main
# deb http://commented.example/debian trixie main
deb [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://one.example/debian trixie main
SOURCES
expect one-line "archive http://one.example/debian"

mkdir -p "$work/none-enabled/sources.list.d"
cat >"$work/none-enabled/sources.list.d/debian.sources" <<'SOURCES'
Types: deb
URIs: http://disabled.example/debian
Suites: trixie
Components: main
Enabled: no
SOURCES
if archives none-enabled >/dev/null; then
    echo "FAIL none-enabled: succeeded without an enabled archive"
    status=1
fi
exit $status
