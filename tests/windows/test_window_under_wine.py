# SPDX-License-Identifier: MIT
"""The program built for Windows, under Wine: its window and layout at 96 and 120 dpi, the plot,
"Smazat", the keyboard, closing, and that it writes nothing into the prefix."""

import pytest

from harness.processes import wait_for
from layout import BLACK, PLOT_POINTS, PLOT_POINTS_120_DPI, RED, WHITE

# The picture's size at each resolution, and its pixels the plot makes black.
PICTURES = {96: ((321, 281), PLOT_POINTS), 120: ((395, 346), PLOT_POINTS_120_DPI)}


def show_the_whole_picture(app):
    """At 120 dpi the picture is larger than the window, which keeps its designed size: the
    window grows to hold it and the form's background beyond it."""
    app.input.xdotool("windowsize", str(app.window.id), "700", "500")
    wait_for(lambda: app.size() == (700, 500), 10, "the window to be resized")
    app.steady_picture()


@pytest.mark.parametrize("dpi", sorted(PICTURES), ids=[f"{dpi} dpi" for dpi in PICTURES])
def test_picture_has_its_scaled_size_and_the_sinus_button_plots_on_it(launch, dpi):
    (width, height), plotted = PICTURES[dpi]
    app = launch(dpi)
    show_the_whole_picture(app)
    app.click("Sinus")
    assert app.wait_for_colours(plotted, [BLACK] * len(plotted)) == [BLACK] * len(plotted)
    background = app.background()
    corners = [(width - 1, height - 1), (width, height // 2), (width // 2, height)]
    assert app.colours(corners) == [WHITE, background, background]
    assert app.picture().distinct() == {WHITE, BLACK}


def test_uvodpokus_draws_the_red_square_over_the_plot(app):
    app.click("Sinus")
    app.click("UvodPokus")
    points = [(100, 150), (200, 100), (200, 200), (50, 100)]
    assert app.wait_for_colours(points, [RED, RED, WHITE, BLACK]) == [RED, RED, WHITE, BLACK]


@pytest.mark.parametrize("dpi", [96, 120], ids=["96 dpi", "120 dpi"])
def test_smazat_whitens_the_whole_picture(launch, dpi):
    app = launch(dpi)
    show_the_whole_picture(app)
    app.click("Sinus")
    app.click("UvodPokus")
    app.click("Smazat")
    picture = app.wait_for_picture(lambda picture: picture.distinct() == {WHITE})
    assert picture.distinct() == {WHITE}


def test_keys_run_the_focused_button_and_move_the_focus(app):
    # The focus starts on Sinus; Right moves it to UvodPokus.
    app.key("Return")
    assert app.wait_for_colours(PLOT_POINTS[:2], [BLACK, BLACK]) == [BLACK, BLACK]
    app.key("Right", "space")
    assert app.wait_for_colours([(100, 150)], [RED]) == [RED]


def test_close_request_ends_the_program_with_status_0(app):
    app.click("Sinus")
    app.close()
    assert app.program.wait(20) == 0
