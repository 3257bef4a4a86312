# SPDX-License-Identifier: MIT
"""Reads the messages a Wayland client logs with WAYLAND_DEBUG=1. libwayland 1.21 writes
    [1234.567]  -> xdg_toplevel@22.set_title("Form1")
1.23 names the event queue first and marks object ids with #:
    [1234.567] {Default Queue}  -> xdg_toplevel#22.set_title("Form1")
and 1.26 stamps each line with the time of day:
    [03:30:45.026985] {Default Queue}  -> xdg_toplevel#16.set_title("Form1")"""

import re

MESSAGE = re.compile(
    r"^\[\s*[\d:.]+\]\s+(?:\{[^}]*\}\s+)?(?P<request>-> )?"
    r"(?P<interface>\w+)[@#]\d+\.(?P<name>\w+)\((?P<arguments>.*)\)\s*$")


def requests(log, interface, name):
    """The argument lists, as logged, of every request of that name on that interface."""
    found = []
    for line in log.splitlines():
        message = MESSAGE.match(line)
        if (message and message["request"] and message["interface"] == interface
                and message["name"] == name):
            found.append(message["arguments"])
    return found
