# SPDX-License-Identifier: MIT
"""What a screen reader learns of the program's picture through AT-SPI; run in a process of
its own, like atspi_probe.py. Usage:
    atspi_picture.py image APPLICATION       prints what a reader finds of the picture as JSON
    atspi_picture.py toolkit APPLICATION     prints the toolkit's version ("6.8.2")
    atspi_picture.py listen APPLICATION EVENT COUNT SECONDS
        prints "ready" once it listens, then, as JSON, the announcements and description
        changes of the picture: once COUNT events of the type EVENT came and a second passed
        quietly, or after SECONDS at the latest"""

import json
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_probe import children, find_application


def find_role(node, role):
    """The first node of that role (a pyatspi.ROLE_* enum)."""
    if node.getRole() == role:
        return node
    for child in children(node):
        found = find_role(child, role)
        if found is not None:
            return found
    return None


def picture(application):
    image = find_role(application, pyatspi.ROLE_IMAGE)
    if image is None:
        sys.exit("no image")
    return image


def image_facts(application):
    node = picture(application)
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return {
        "name": node.name,
        "description": node.description,
        "extents": [extents.x, extents.y, extents.width, extents.height],
        "focusable": node.getState().contains(pyatspi.STATE_FOCUSABLE),
    }


def listen(application, kind, count, seconds):
    node = picture(application)
    heard = []

    def on_event(event):
        if event.source == node:
            # An announcement carries its text; a description change only names its object,
            # whose description the event has just updated in libatspi's cache.
            text = event.any_data if isinstance(event.any_data, str) else node.description
            heard.append({"type": event.type, "text": text})

    pyatspi.Registry.registerEventListener(on_event, "object:announcement",
                                           "object:property-change:accessible-description")
    print("ready", flush=True)
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    quiet_since = None
    while time.monotonic() < deadline:
        # A wake-up every 50 ms, so that the bounds are checked even when nothing comes.
        GLib.timeout_add(50, lambda: False)
        context.iteration(True)
        done = sum(1 for h in heard if h["type"] == kind) >= count
        if done and quiet_since is None:
            quiet_since = time.monotonic()
        if quiet_since is not None and time.monotonic() - quiet_since > 1.0:
            break
    return heard


def main():
    command, application_name = sys.argv[1:3]
    application = find_application(application_name)
    if command == "image":
        print(json.dumps(image_facts(application)))
    elif command == "toolkit":
        print(application.get_toolkit_version())
    elif command == "listen":
        print(json.dumps(listen(application, sys.argv[3], int(sys.argv[4]), float(sys.argv[5]))))
    else:
        sys.exit(f"unknown command {command!r}")


if __name__ == "__main__":
    main()
