# SPDX-License-Identifier: MIT
"""What a screen reader learns of the picture through AT-SPI: an image of the picture's extent
whose name and description, in the user's language, say what it shows, and, where Qt offers
announcements (6.8 and later), a polite announcement of what a command drew."""

import json
import subprocess

import pytest

from harness.atspi import PICTURE, AccessibilityProbe
from harness.picture_texts import picture_text
from harness.processes import read_line, stop_process, wait_for
from layout import BUTTONS_IN_TAB_ORDER

pytestmark = [pytest.mark.x11, pytest.mark.atspi]


class Language:
    """What the picture says in a language: its name, its description before anything is
    drawn, and after each of the keys in KEYS."""

    def __init__(self, code, variable):
        self.variable = variable
        self.name = picture_text("name", code)
        self.nothing_drawn = picture_text("nothing drawn", code)
        self.plot = picture_text("black curve", code)
        self.figure_over_plot = picture_text("black/white figure over black curve", code)
        self.empty = picture_text("empty", code)


# The user's languages as LANGUAGE gives them (in the C.UTF-8 locale); None for English.
LANGUAGES = {"en": Language("en", None), "cs": Language("cs", "cs_CZ"),
             "de": Language("de", "de_DE")}


@pytest.fixture(params=LANGUAGES)
def speaker(request, shared_x, launch, owner, session_bus):
    """The program under openbox in one of LANGUAGES, with its accessibility bridge on, a
    screen reader's view of it and what it should say."""
    language = LANGUAGES[request.param]
    app = launch(shared_x(openbox=True), bus=session_bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
                 LANGUAGE=language.variable)
    return AccessibilityProbe(owner, session_bus, app), language


def picture_facts(reader, description):
    """What a reader finds of the picture, once its description is the given one."""
    image = json.loads(reader.picture("image"))
    return image if image["description"] == description else None


def qt_version(reader):
    return tuple(int(part) for part in reader.picture("toolkit").split(".")[:2])


def test_the_picture_is_an_image_of_its_extent_that_takes_no_focus(reader):
    reader.app.key("Return")
    image = wait_for(lambda: picture_facts(reader, picture_text("black curve")), 10,
                     "the plot's description")
    left, top, width, height = reader.app.layout.picture
    x, y = reader.app.server.origin(reader.app.window)
    assert image["extents"] == [x + left, y + top, width, height]
    assert not image["focusable"]


def test_the_picture_speaks_the_users_language_and_the_captions_do_not(speaker):
    reader, language = speaker
    image = wait_for(lambda: picture_facts(reader, language.nothing_drawn), 10,
                     "the first description")
    assert image["name"] == language.name
    tree = reader.tree()
    assert [(w["role"], w["name"]) for w in tree["children"]] == [("ROLE_FRAME", "Form1")]
    assert sorted(b["name"] for b in nodes(tree, "ROLE_PUSH_BUTTON")) == sorted(
        BUTTONS_IN_TAB_ORDER)


# Keys from the start, where "Sinus" has the focus, and which description each leaves: a
# second "Sinus" leaves the same picture and tells a reader nothing.
KEYS = [("Return", "plot"),
        ("Return", None),
        ("Tab Return", "figure_over_plot"),
        ("Tab Tab Tab Return", "empty")]


ANNOUNCEMENT = "object:announcement"
DESCRIPTION_CHANGE = "object:property-change:accessible-description"


def test_each_command_that_changes_the_picture_is_told_once_in_the_users_language(speaker):
    reader, language = speaker
    expected = [getattr(language, text) for _, text in KEYS if text is not None]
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


def nodes(tree, role):
    found = [tree] if tree["role"] == role else []
    for child in tree["children"]:
        found += nodes(child, role)
    return found


def focused(tree):
    found = [tree["name"]] if tree["focused"] else []
    for child in tree["children"]:
        found += focused(child)
    return found
