# SPDX-License-Identifier: MIT
"""What a screen reader learns of the picture through AT-SPI: an image of the picture's extent
whose description says what it shows, and, where Qt offers announcements (6.8 and later), a
polite announcement of what a command drew."""

import json
import subprocess

import pytest

from harness.atspi import PICTURE
from harness.processes import read_line, stop_process, wait_for

pytestmark = [pytest.mark.x11, pytest.mark.atspi]

FIGURE = "a black line, a red square and its circle filled with white"


def picture_facts(reader, description):
    """What a reader finds of the picture, once its description is the given one."""
    image = json.loads(reader.picture("image"))
    return image if image["description"] == description else None


def qt_version(reader):
    return tuple(int(part) for part in reader.picture("toolkit").split(".")[:2])


def test_the_picture_is_an_image_of_its_extent_that_takes_no_focus(reader):
    reader.app.key("Return")
    image = wait_for(lambda: picture_facts(reader, "White picture with a black sine curve"), 10,
                     "the plot's description")
    assert image["name"] == "Picture"
    left, top, width, height = reader.app.layout.rectangles["Picture"]
    x, y = reader.app.server.origin(reader.app.window)
    assert image["extents"] == [x + left, y + top, width, height]
    assert not image["focusable"]


# Keys from the start, where "Sinus" has the focus, and what each command announces: a second
# "Sinus" leaves the same picture and says nothing.
KEYS = [("Return", "White picture with a black sine curve"),
        ("Return", None),
        ("Tab Return", f"White picture with {FIGURE}, drawn over a black sine curve"),
        ("Tab Tab Tab Return", "Empty white picture")]


ANNOUNCEMENT = "object:announcement"
DESCRIPTION_CHANGE = "object:property-change:accessible-description"


def test_each_command_that_changes_the_picture_is_announced_once(reader):
    expected = [text for _, text in KEYS if text is not None]
    announces = qt_version(reader) >= (6, 8)
    kind = ANNOUNCEMENT if announces else DESCRIPTION_CHANGE
    listener = subprocess.Popen(
        reader.command(PICTURE, "listen", kind, str(len(expected)), "30"), env=reader.env,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    try:
        assert read_line(listener.stdout, 30, "the listener") == "ready"
        for keys, _ in KEYS:
            reader.app.key(*keys.split())
        output, errors = listener.communicate(timeout=40)
    finally:
        stop_process(listener)
    assert listener.returncode == 0, errors.decode(errors="replace")
    heard = json.loads(output)
    assert [h["text"] for h in heard if h["type"] == DESCRIPTION_CHANGE] == expected
    # The focus stays on the buttons, where the keys left it.
    assert focused(reader.tree()) == ["Smazat"]
    if not announces:
        pytest.skip("Qt before 6.8 has no announcements: the description changes, told only "
                    "to a reader that shows the picture, and is read on request")
    assert [h["text"] for h in heard if h["type"] == ANNOUNCEMENT] == expected


def focused(tree):
    found = [tree["name"]] if tree["focused"] else []
    for child in tree["children"]:
        found += focused(child)
    return found
