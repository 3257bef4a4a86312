#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The release record and what the build made from it tell the same releases: the AppStream
metainfo every release with its date and notes, the Debian changelog every release that has
notes, and the manual page the newest release's version and date.
Usage: release_record.py RELEASES_TXT METAINFO CHANGELOG_GZ MANUAL_PAGE_GZ"""

import datetime
import email.utils
import gzip
import re
import subprocess
import sys
import xml.etree.ElementTree as ElementTree
from pathlib import Path


def record_releases(path):
    """(version, date, notes) newest first, each note's lines joined by spaces."""
    releases = []
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        if line.startswith("- "):
            releases[-1][2].append(line[2:])
        elif line.startswith("  "):
            releases[-1][2][-1] += " " + line.strip()
        else:
            version, date = line.split()
            releases.append((version, date, []))
    return releases


def metainfo_releases(path):
    releases = []
    for release in ElementTree.parse(path).getroot().iterfind("releases/release"):
        notes = [" ".join("".join(item.itertext()).split())
                 for item in release.iterfind("description/ul/li")]
        releases.append((release.get("version"), release.get("date"), notes))
    return releases


def changelog_releases(path):
    """As dpkg-parsechangelog reads the changelog, each date as written."""
    with gzip.open(path, "rt", encoding="utf-8") as changelog:
        text = changelog.read()
    parsed = subprocess.run(["dpkg-parsechangelog", "-l-", "--all", "--format", "rfc822"],
                            input=text, capture_output=True, text=True, check=True)
    if parsed.stderr:
        raise SystemExit(f"dpkg-parsechangelog warns: {parsed.stderr}")
    releases = []
    for stanza in parsed.stdout.strip().split("\n\n"):
        fields = dict(re.findall(r"^(\w+): ?(.*)$", stanza, re.MULTILINE))
        changes = stanza.split("\nChanges:\n", 1)[1]
        items = re.split(r"^ +\* ", changes, flags=re.MULTILINE)[1:]
        notes = [" ".join(item.split()) for item in items]
        releases.append((fields["Version"], fields["Date"], notes))
    return releases


def changelog_date(day):
    """Midnight UTC of a YYYY-MM-DD day as Debian's changelog writes it, weekday included."""
    midnight = datetime.datetime.strptime(day, "%Y-%m-%d").replace(tzinfo=datetime.timezone.utc)
    return email.utils.format_datetime(midnight)


def manual_page_release(path):
    with gzip.open(path, "rt", encoding="utf-8") as page:
        header = next(line for line in page if line.startswith(".TH "))
    match = re.fullmatch(r'\.TH KRESLITKO 1 (\S+) "kreslitko (\S+)" "User Commands"\n', header)
    if not match:
        raise SystemExit(f"not the manual page's header: {header!r}")
    return match[2], match[1]


def main(record, metainfo, changelog, manual_page):
    expected = record_releases(record)
    failures = []

    def compare(what, actual, wanted):
        if actual != wanted:
            failures.append(f"{what}:\n  made:     {actual}\n  recorded: {wanted}")

    compare("metainfo", metainfo_releases(metainfo), expected)
    compare("changelog", changelog_releases(changelog),
            [(version, changelog_date(day), notes) for version, day, notes in expected if notes])
    compare("manual page", manual_page_release(manual_page), expected[0][:2])
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
