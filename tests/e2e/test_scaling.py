# SPDX-License-Identifier: MIT
"""The layout at 120 dpi: the font's line height is 16 instead of 13, and the controls scale
with it while the window keeps its designed size."""

import pytest

from harness import settle
from layout import BLACK, DESIGNED_POSITION, OUTER_SIZE, PLOT_POINTS_120_DPI, WHITE


@pytest.fixture
def app(start_x, launch):
    return launch(start_x(dpi=120))


def test_at_120_dpi_the_picture_and_the_plot_scale(app):
    app.input.xdotool("windowsize", str(app.window.id), "700", "500")
    app.key("Return")
    points = PLOT_POINTS_120_DPI
    assert app.wait_for_colours(points, [BLACK] * len(points)) == [BLACK] * len(points)
    background = app.colours([(600, 450)])[0]
    assert app.colours([(394, 345), (395, 200), (200, 346)]) == [WHITE, background, background]


def test_at_120_dpi_the_scaled_smazat_clears_the_picture(app):
    app.input.xdotool("windowsize", str(app.window.id), "700", "500")
    app.key("Return")
    app.click("Smazat")
    settle()
    assert app.picture().distinct() == {WHITE}


def test_at_120_dpi_the_window_keeps_its_size_and_scrolls(app):
    assert app.server.geometry(app.window) == (*DESIGNED_POSITION, *OUTER_SIZE)
    app.key("Return")
    settle()
    width, height = app.size()
    screen = app.grab()
    # The picture reaches below the window: a horizontal scroll bar covers its bottom rows.
    bottom_row = {screen.colour(x, height - 4) for x in range(0, 394)}
    assert not bottom_row & {WHITE, BLACK}
    # The wheel scrolls the contents up.
    before = app.grab()
    app.input.click(app.window, (200, 150))
    app.input.xdotool("click", "--repeat", "3", "--delay", "30", "5")
    settle()
    assert app.grab().colours([(26, 77)]) != [BLACK] and before.colours([(26, 77)]) == [BLACK]
