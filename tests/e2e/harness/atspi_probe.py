# SPDX-License-Identifier: MIT
"""Reads or drives an application through AT-SPI, as a screen reader does; run in a process of
its own, since pyatspi connects to the accessibility bus of its environment's session bus when
it is imported. Usage:
    atspi_probe.py tree APPLICATION         prints the accessible tree as JSON
    atspi_probe.py press APPLICATION NAME   does the push button NAME's press action
    atspi_probe.py extents APPLICATION      prints, as JSON, the extents of the picture and of
                                            each push button within their window
    atspi_probe.py count APPLICATION        prints how many applications bear the name
Waits up to 20 s for the application to show up on the bus."""

import json
import sys
import time

import pyatspi
from gi.repository import GLib


def find_application(name, timeout=20):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        time.sleep(0.1)
    sys.exit(f"no application {name!r} on the accessibility bus")


def applications_named(name):
    desktop = pyatspi.Registry.getDesktop(0)
    found = (desktop.getChildAtIndex(i) for i in range(desktop.childCount))
    return [application for application in found
            if application is not None and application.name == name]


def count_applications(name, timeout=20):
    """How many applications bear the name, once one of them shows a window."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        named = applications_named(name)
        if any(application.childCount > 0 for application in named):
            return len(named)
        time.sleep(0.1)
    sys.exit(f"no application {name!r} with a window on the accessibility bus")


def children(node):
    """The children that still exist: a closing window can leave a gap."""
    found = (node.getChildAtIndex(i) for i in range(node.childCount))
    return [child for child in found if child is not None]


def describe(node):
    try:
        return describe_existing(node)
    except GLib.GError:
        # The object went away while it was being read: a window that just closed.
        return None


def describe_existing(node):
    states = node.getState()
    entry = {
        # The role enum's own name (ROLE_PUSH_BUTTON): the spelled-out role names differ
        # between AT-SPI releases.
        "role": str(pyatspi.Role(node.getRole())),
        "name": node.name,
        "description": node.description,
        "focused": states.contains(pyatspi.STATE_FOCUSED),
        "showing": states.contains(pyatspi.STATE_SHOWING),
        "children": [entry for entry in map(describe, children(node)) if entry is not None],
    }
    try:
        action = node.queryAction()
        entry["actions"] = [action.getName(i) for i in range(action.nActions)]
        # What a reader says as each action's shortcut, "" for none.
        entry["key_bindings"] = [action.getKeyBinding(i) for i in range(action.nActions)]
    except NotImplementedError:
        entry["actions"] = []
        entry["key_bindings"] = []
    return entry


def find(node, role, name):
    if node.getRole() == role and node.name == name:
        return node
    for child in children(node):
        found = find(child, role, name)
        if found is not None:
            return found
    return None


def extents(application):
    """{name: [x, y, width, height]} of the image and the push buttons, in window coordinates:
    on Wayland, where a client knows no place on the screen, those are what it laid out."""
    found = {}

    def visit(node):
        if node.getRole() in (pyatspi.ROLE_IMAGE, pyatspi.ROLE_PUSH_BUTTON):
            box = node.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
            found[node.name] = [box.x, box.y, box.width, box.height]
        for child in children(node):
            visit(child)

    visit(application)
    return found


def press(application, name):
    button = find(application, pyatspi.ROLE_PUSH_BUTTON, name)
    if button is None:
        sys.exit(f"no push button {name!r}")
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def main():
    command, application_name = sys.argv[1:3]
    if command == "count":
        print(count_applications(application_name))
        return
    application = find_application(application_name)
    if command == "tree":
        print(json.dumps(describe(application)))
    elif command == "press":
        press(application, sys.argv[3])
    elif command == "extents":
        print(json.dumps(extents(application)))
    else:
        sys.exit(f"unknown command {command!r}")


if __name__ == "__main__":
    main()
