# SPDX-License-Identifier: MIT
"""The layout at 120 dpi: the font's line height is 16 instead of 13, and the controls scale
with it while the window keeps its designed size."""

import pytest

from harness.processes import wait_for
from layout import BLACK, DESIGNED_POSITION, OUTER_SIZE, PLOT_POINTS_120_DPI, WHITE

pytestmark = pytest.mark.x11


@pytest.fixture
def scaled(shared_x, launch):
    """The program on a 120 dpi X server, without a window manager or a session bus."""
    return launch(shared_x(dpi=120))


def test_at_120_dpi_the_picture_and_the_plot_scale(scaled):
    scaled.input.xdotool("windowsize", str(scaled.window.id), "700", "500")
    scaled.key("Return")
    points = PLOT_POINTS_120_DPI
    assert scaled.wait_for_colours(points, [BLACK] * len(points)) == [BLACK] * len(points)
    background = scaled.colours([(600, 450)])[0]
    assert scaled.colours([(394, 345), (395, 200), (200, 346)]) == [WHITE, background, background]


def test_at_120_dpi_the_scaled_smazat_clears_the_picture(scaled):
    scaled.input.xdotool("windowsize", str(scaled.window.id), "700", "500")
    scaled.key("Return")
    scaled.click("Smazat")
    picture = scaled.wait_for_picture(lambda picture: picture.distinct() == {WHITE})
    assert picture.distinct() == {WHITE}


def test_at_120_dpi_the_window_keeps_its_size_and_scrolls(scaled):
    assert scaled.server.geometry(scaled.window) == (*DESIGNED_POSITION, *OUTER_SIZE)
    scaled.key("Return")
    scaled.wait_for_colours([(26, 77)], [BLACK])
    width, height = scaled.size()
    screen = scaled.grab()
    # The picture reaches below the window: a horizontal scroll bar covers its bottom rows.
    bottom_row = {screen.colour(x, height - 4) for x in range(0, 394)}
    assert not bottom_row & {WHITE, BLACK}
    # The wheel scrolls the contents up.
    before = scaled.grab()
    scaled.input.click(scaled.window, (200, 150))
    scaled.input.xdotool("click", "--repeat", "3", "--delay", "30", "5")
    wait_for(lambda: scaled.colours([(26, 77)]) != [BLACK], 10, "the contents to scroll up")
    assert before.colours([(26, 77)]) == [BLACK]
