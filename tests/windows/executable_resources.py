#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Fails when the Windows executable's resources, as wrestool reads them, lack what Windows and
its users read there: a manifest that runs the program as the user who starts it, on Windows 10
and 11 without compatibility shims, with long paths; a version resource with the version and
the company; and the icon, the single 32 x 32 image.
Usage: executable_resources.py WRESTOOL PROGRAM.exe VERSION"""

import struct
import subprocess
import sys
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"
NAMESPACES = {
    "v1": "urn:schemas-microsoft-com:asm.v1",
    "v3": "urn:schemas-microsoft-com:asm.v3",
    "compatibility": "urn:schemas-microsoft-com:compatibility.v1",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
}


def resource(wrestool, program, kind):
    """The raw bytes of every resource of that type, one after another."""
    return subprocess.run([wrestool, "--extract", "--raw", f"--type={kind}", program],
                          check=True, capture_output=True, timeout=30).stdout


def resource_count(wrestool, program, kind):
    listing = subprocess.run([wrestool, "--list", f"--type={kind}", program], check=True,
                             capture_output=True, text=True, timeout=30).stdout
    return len(listing.splitlines())


def version_node(data, offset=0):
    """One node of a VS_VERSIONINFO tree as (key, value bytes, children); every part of a node
    starts on a 32-bit boundary."""
    length, value_length, kind = struct.unpack_from("<HHH", data, offset)
    key_end = offset + 6
    while data[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = data[offset + 6:key_end].decode("utf-16-le")
    position = (key_end + 2 + 3) & ~3
    size = value_length * 2 if kind == 1 else value_length
    value = data[position:position + size]
    position = (position + size + 3) & ~3
    children = []
    while position < offset + length:
        child, child_length = version_node(data, position)
        children.append(child)
        position = (position + child_length + 3) & ~3
    return (key, value, children), length


def version_strings(data):
    """The fixed file version as four numbers, and every string of the string tables."""
    (_, fixed, children), _ = version_node(data)
    signature, _, file_ms, file_ls = struct.unpack_from("<IIII", fixed)
    assert signature == 0xFEEF04BD, "no VS_FIXEDFILEINFO"
    strings = {}
    for key, _, tables in children:
        if key == "StringFileInfo":
            for _, _, entries in tables:
                for name, value, _ in entries:
                    strings[name] = value.decode("utf-16-le").rstrip("\0")
    return (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16, file_ls & 0xFFFF), strings


def icon_sizes(group):
    """The width and height of each image of an icon group (GRPICONDIR)."""
    _, _, count = struct.unpack_from("<HHH", group)
    return [(group[6 + 14 * i] or 256, group[7 + 14 * i] or 256) for i in range(count)]


def manifest_faults(manifest):
    found = []
    level = manifest.find(".//v3:requestedExecutionLevel", NAMESPACES)
    if level is None or level.get("level") != "asInvoker" or level.get("uiAccess") == "true":
        found.append("the manifest does not run the program as the user who starts it")
    systems = {element.get("Id").lower() for element in
               manifest.findall(".//compatibility:supportedOS", NAMESPACES)}
    if WINDOWS_10_AND_11 not in systems:
        found.append(f"the manifest does not name Windows 10 and 11 as supported: {systems}")
    long_paths = manifest.find(".//ws2016:longPathAware", NAMESPACES)
    if long_paths is None or long_paths.text.strip().lower() != "true":
        found.append("the manifest is not long-path aware")
    return found


def faults(wrestool, program, version):
    manifest = resource(wrestool, program, RT_MANIFEST)
    found = manifest_faults(ElementTree.fromstring(manifest)) if manifest else ["no manifest"]

    fixed, strings = version_strings(resource(wrestool, program, RT_VERSION))
    numbers = tuple(int(n) for n in version.split(".")) + (0,)
    if fixed != numbers:
        found.append(f"the fixed file version is {fixed}, not {numbers}")
    for name in ("FileVersion", "ProductVersion"):
        if strings.get(name) != version:
            found.append(f"{name} is {strings.get(name)!r}, not {version!r}")
    for name in ("CompanyName", "FileDescription", "LegalCopyright", "ProductName"):
        if not strings.get(name):
            found.append(f"the version resource has no {name}")

    groups = resource_count(wrestool, program, RT_GROUP_ICON)
    images = resource_count(wrestool, program, RT_ICON)
    sizes = icon_sizes(resource(wrestool, program, RT_GROUP_ICON))
    if (groups, images, sizes) != (1, 1, [(32, 32)]):
        found.append(f"{groups} icon groups and {images} images of {sizes}, not one of 32 x 32")
    return found


def main():
    wrestool, program, version = sys.argv[1:]
    found = faults(wrestool, program, version)
    for fault in found:
        print("FAIL:", fault)
    if not found:
        print("PASS: manifest (asInvoker, Windows 10 and 11, long paths), version resource "
              "with CompanyName, one 32 x 32 icon")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
