#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The manual page renders without a warning from man or mandoc, and apropos can index it.
# Usage: man_page.sh MANUAL_PAGE.gz
set -euo pipefail
page=$1
status=0

mandoc -Tlint -W style "$page" || status=1
lexgrog "$page" || status=1
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
    echo "man: $warnings"
    status=1
fi
exit $status
