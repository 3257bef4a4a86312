# SPDX-License-Identifier: MIT
"""The colour chooser: where it opens, and that it holds the form while it is open."""

import pytest

from harness.processes import wait_for
from layout import RED

pytestmark = pytest.mark.x11

SCREENS = [(1024, 768), (1920, 1080)]


@pytest.mark.parametrize("window_manager", ["no window manager", "openbox"])
@pytest.mark.parametrize("screen", SCREENS, ids=[f"{w}x{h}" for w, h in SCREENS])
def test_chooser_opens_centred_across_and_a_third_down(shared_x, launch, screen, window_manager):
    width, height = screen
    server = shared_x(width=width, height=height, openbox=window_manager == "openbox")
    app = launch(server)
    app.click("Barva vyplne")
    chooser = server.wait_for_window("Select Color")

    def placed():
        x, y, w, h = server.geometry(server.frame(chooser))
        return (x, y) == ((width - w) // 2, (height - h) // 3)

    # The framed chooser is placed again once its frame is known.
    wait_for(placed, 5, "the chooser to be placed", interval=0.05)
    app.key("Escape")


def test_while_the_chooser_is_open_the_form_runs_nothing(shared_x, launch):
    # On this screen the chooser leaves the whole form uncovered.
    server = shared_x(width=1920, height=1080, openbox=True)
    app = launch(server)
    background = app.background()
    # The focus moves from Sinus to "Barva vyplne", which Enter then opens.
    app.key("Right", "Right", "Return")
    app.wait_for_chooser()
    app.click("UvodPokus")
    app.click("Sinus", count=2)
    # Qt hands keys to its focused window, the chooser, even those sent to the form's own
    # window. Were they the form's, they would move its focus or run the focused button.
    app.input.key_to(app.window, "space", "Left", "Tab", "Up")
    app.key("space", "Left", "Tab")
    app.steady_picture()
    assert server.windows_named("Select Color"), "the chooser is still open"
    app.key("Escape")
    app.wait_for_chooser_to_close()
    # Nothing drew: no bitmap was made, so the picture still shows the form.
    assert app.steady_picture().colours([(0, 0), (100, 150), (160, 140)]) == [background] * 3
    assert server.active_window() == app.window.id
    # The focus is back on "Barva vyplne": Enter opens the chooser again.
    app.key("Return")
    app.wait_for_chooser()
    app.key("Escape")
    app.wait_for_chooser_to_close()
    app.key("Left", "Return")
    assert app.wait_for_colours([(100, 150)], [RED]) == [RED], (
        "Left from Barva vyplne reaches UvodPokus")
