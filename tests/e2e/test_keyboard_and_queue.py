# SPDX-License-Identifier: MIT
"""Keyboard focus, and input that arrives while a command holds the program: the program is
held by stopping it (SIGSTOP), so that clicks and keys queue up at the X server meanwhile."""

import pytest

from layout import BLACK, PLOT_POINTS, RED, WHITE

pytestmark = pytest.mark.x11

SQUARE_OUTLINE = (100, 150)
# Inside the square, on the curve: white under a later square's fill, red on a later red plot.
CURVE_INSIDE_SQUARE = (160, 128)
SEGMENT_START = (21, 62)


# After the keys, Enter runs the button that has the focus; what it draws tells which one.
FOCUS_KEYS = {
    "Tab moves to UvodPokus": (["Tab"], "UvodPokus"),
    "Shift+Tab wraps back to Smazat": (["shift+Tab"], "Smazat"),
    "Right moves forward": (["Right"], "UvodPokus"),
    "Down moves forward": (["Down"], "UvodPokus"),
    "Left wraps back to Smazat": (["Left"], "Smazat"),
    "Up wraps back to Smazat": (["Up"], "Smazat"),
    "Right five times wraps round to Sinus": (["Right"] * 5, "Sinus"),
    "Down from Smazat wraps to Sinus": (["Up", "Down"], "Sinus"),
    "Ctrl+Tab moves nothing": (["ctrl+Tab"], "Sinus"),
    "Ctrl+Shift+Tab moves nothing": (["ctrl+shift+Tab"], "Sinus"),
    "Alt+Tab moves nothing": (["alt+Tab"], "Sinus"),
    "Alt+Shift+Tab moves nothing": (["alt+shift+Tab"], "Sinus"),
}


def what_enter_ran(app):
    """Which command Enter ran, by its picture once it changed and stopped changing (Smazat
    first paints the picture white)."""
    before = app.picture()
    app.key("Return")
    app.wait_for_picture(lambda picture: picture != before)
    picture = app.steady_picture()
    square, start, plot = picture.colours([SQUARE_OUTLINE, SEGMENT_START, PLOT_POINTS[2]])
    if square == RED:
        return "UvodPokus"
    if start == BLACK and plot == BLACK:
        return "Sinus"
    if picture.distinct() == {WHITE}:
        return "Smazat"
    return "nothing"


@pytest.mark.parametrize("case", FOCUS_KEYS)
def test_focus_keys_move_through_the_buttons_in_tab_order(shared_x, launch, case):
    keys, focused = FOCUS_KEYS[case]
    app = launch(shared_x())
    app.key(*keys)
    assert what_enter_ran(app) == focused


def test_clicks_and_keys_made_during_a_command_run_afterwards_in_order(shared_x, launch):
    app = launch(shared_x())
    # xdotool returns once the X server has taken its events, which then wait for the program.
    app.program.pause()
    try:
        # UvodPokus turns the pen red; Left brings the focus back from UvodPokus to Sinus, and
        # Enter then plots in red over the square. In any other order the segment's start is
        # black or the curve inside the square is hidden under the square's white fill.
        app.click("UvodPokus")
        app.key("Left", "Return")
    finally:
        app.program.resume()
    points = [SEGMENT_START, CURVE_INSIDE_SQUARE, SQUARE_OUTLINE]
    app.wait_for_colours(points, [RED] * 3)
    assert app.steady_picture().colours(points) == [RED, RED, RED]


def test_close_request_during_a_command_ends_the_program_after_it(shared_x, launch):
    app = launch(shared_x())
    app.program.pause()
    try:
        app.click("Sinus")
        app.close()
        app.server.connection.sync()
        assert app.program.process.poll() is None
    finally:
        app.program.resume()
    assert app.program.wait(10) == 0


def test_double_click_runs_the_command_twice(shared_x, launch):
    app = launch(shared_x())
    app.click("UvodPokus", count=2)
    # The second run draws the diagonal's visible piece with the red pen the first one left.
    app.wait_for_colours([(50, 100)], [RED])
    assert app.steady_picture().colours([(50, 100)]) == [RED]
