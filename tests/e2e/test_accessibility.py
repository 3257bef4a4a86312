# SPDX-License-Identifier: MIT
"""What a screen reader finds through AT-SPI, with the accessibility bus (at-spi2-core)
activated inside the test's private session bus."""

import pytest

from harness.atspi import AccessibilityProbe
from harness.picture_texts import picture_text
from harness.processes import wait_for
from layout import BLACK, BUTTONS_IN_TAB_ORDER, PLOT_POINTS, RED

pytestmark = [pytest.mark.x11, pytest.mark.atspi]


def test_under_gnome_a_screen_reader_finds_the_program_once(shared_x, launch, owner,
                                                            session_bus):
    """Qt's GTK theme starts GTK, whose own bridge would add a second, empty application."""
    app = launch(shared_x(openbox=True), bus=session_bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
                 XDG_CURRENT_DESKTOP="GNOME")
    assert AccessibilityProbe(owner, session_bus, app).run("count") == "1\n"


def nodes(tree, role=None, name=None):
    found = []
    if (role is None or tree["role"] == role) and (name is None or tree["name"] == name):
        found.append(tree)
    for child in tree["children"]:
        found += nodes(child, role, name)
    return found


def test_screen_reader_finds_a_frame_named_form1(reader):
    application = reader.tree()
    assert [(w["role"], w["name"]) for w in application["children"]] == [("ROLE_FRAME", "Form1")]


def test_screen_reader_finds_the_picture_as_an_image(reader):
    assert len(nodes(reader.tree(), "ROLE_IMAGE", picture_text("name"))) == 1


def test_screen_reader_finds_the_five_push_buttons_by_their_captions(reader):
    buttons = [b["name"] for b in nodes(reader.tree(), "ROLE_PUSH_BUTTON")]
    assert sorted(buttons) == sorted(BUTTONS_IN_TAB_ORDER)


def focused_button(tree):
    return [b["name"] for b in nodes(tree, "ROLE_PUSH_BUTTON") if b["focused"]]


def test_screen_reader_follows_the_focus_from_sinus_to_uvodpokus_on_tab(reader):
    assert focused_button(reader.tree()) == ["Sinus"]
    reader.app.key("Tab")
    wait_for(lambda: focused_button(reader.tree()) == ["UvodPokus"], 10, "the focus to move")


def test_no_button_gives_a_reader_a_key_binding(reader):
    """Enter presses whichever button has the focus, which makes the focused one the default
    button; told "Enter" as its key binding, Orca speaks its guess at a mnemonic, "r"."""
    for name in BUTTONS_IN_TAB_ORDER:
        wait_for(lambda: focused_button(reader.tree()) == [name], 10, f"the focus on {name}")
        buttons = nodes(reader.tree(), "ROLE_PUSH_BUTTON")
        assert all("Press" in b["actions"] for b in buttons)
        assert {b["name"]: set(b["key_bindings"]) for b in buttons} == {
            b["name"]: {""} for b in buttons}
        reader.app.key("Tab")


# The buttons pressed in turn, and the picture's state afterwards.
DESCRIPTIONS = {
    "nothing pressed": ([], "nothing drawn"),
    "Stop": (["Stop"], "nothing drawn"),
    "Smazat": (["Smazat"], "empty"),
    "Sinus": (["Sinus"], "black curve"),
    "UvodPokus": (["UvodPokus"], "black/white figure"),
    "Sinus, UvodPokus": (["Sinus", "UvodPokus"], "black/white figure over black curve"),
    "Sinus, Smazat": (["Sinus", "Smazat"], "empty"),
    "Smazat, Sinus": (["Smazat", "Sinus"], "black curve"),
}


def picture_description(reader):
    return nodes(reader.tree(), "ROLE_IMAGE", picture_text("name"))[0]["description"]


@pytest.mark.parametrize("case", DESCRIPTIONS)
def test_picture_description_says_what_it_shows(reader, case):
    pressed, state = DESCRIPTIONS[case]
    for name in pressed:
        reader.press(name)
    description = picture_text(state)
    wait_for(lambda: picture_description(reader) == description, 10, repr(description))


def test_pressing_a_button_through_its_action_runs_the_command(reader):
    reader.press("UvodPokus")
    reader.press("Sinus")
    points = [(100, 150), *PLOT_POINTS[:3]]
    # The plot comes after the square, in the red pen that the square left.
    assert reader.app.wait_for_colours(points, [RED] * 4) == [RED] * 4
    assert BLACK not in reader.app.colours(points)


def test_with_the_accessibility_bus_closing_ends_the_program_with_status_0(reader):
    reader.press("Sinus")
    reader.app.close()
    assert reader.app.program.wait(10) == 0
