# SPDX-License-Identifier: MIT
"""The program on Wayland, in a headless weston: no X display at all. Headless weston has no
input devices, so buttons are pressed through AT-SPI, and the screen is read back through the
compositor."""

import pytest

from harness.processes import wait_for
from layout import BLACK, OUTER_SIZE, PLOT_POINTS, WHITE, Layout

pytestmark = [pytest.mark.wayland, pytest.mark.atspi]


# Each output scale, and the layout the program is to lay out there in device pixels.
SCALES = {1: Layout(dpi=96), 2: Layout(dpi=192)}


@pytest.mark.parametrize("scale", SCALES)
def test_on_wayland_the_window_has_its_designed_size_and_layout(start_weston, launch_on_wayland,
                                                                scale):
    wayland = launch_on_wayland(start_weston(scale=scale))
    # Once the window is on the screen and settled: the geometry the program gives its surface,
    # its own decoration included, is what the layout fixes; whatever a compositor may draw
    # around it is not the program's.
    wayland.weston.settled_screenshot()
    _, _, width, height = wayland.window_geometry()
    assert (width, height) == OUTER_SIZE
    assert misplaced(wayland.reader.extents(), SCALES[scale].rectangles, scale) == {}


def misplaced(extents, laid_out, scale):
    """The controls whose extents, which a screen reader is told in logical pixels, are not
    the laid out ones in device pixels: exactly at scale 1, and to the rounding of half a
    logical pixel at scale 2."""
    return {name: (extents.get(name), box) for name, box in laid_out.items()
            if extents.get(name) is None
            or max(abs(a * scale - b) for a, b in zip(extents[name], box)) > scale - 1}


def test_on_wayland_the_toplevel_is_titled_form1(wayland):
    assert wayland.requests("set_title") == ['"Form1"']


def test_on_wayland_the_app_id_is_the_desktop_files_id(wayland, desktop_file):
    assert wayland.requests("set_app_id") == [f'"{desktop_file.stem}"']


def test_on_wayland_sinus_draws_the_plot(wayland):
    # The outer size includes Qt's own title bar, which is taller than openbox's: the
    # picture's bottom rows may lie below the scrolled view.
    (_, _, width, height), picture = wayland.press_and_read_picture("Sinus")
    assert width == 321 and 270 <= height <= 281
    assert picture.colours(PLOT_POINTS) == [BLACK] * len(PLOT_POINTS)
    assert picture.colours([(300, 20), (320, height - 1)]) == [WHITE] * 2


def dialogs(tree):
    return [w["name"] for w in tree["children"] if w["role"] == "ROLE_DIALOG"]


def test_on_wayland_the_chooser_opens_and_cancels(wayland):
    wayland.reader.press("Barva vyplne")
    wait_for(lambda: dialogs(wayland.reader.tree()) == ["Select Color"], 10, "the chooser")
    wayland.reader.press("Cancel")
    wait_for(lambda: dialogs(wayland.reader.tree()) == [], 10, "the chooser to close")
    assert wayland.program.process.poll() is None


def test_on_a_scale_2_output_the_layout_is_the_192_dpi_one_with_one_pixel_lines(
        start_weston, launch_on_wayland):
    wayland = launch_on_wayland(start_weston(scale=2))
    (_, _, width, height), picture = wayland.press_and_read_picture("Sinus")
    assert (width, height) == Layout(dpi=192).picture_size
    # Where only the fixed segment crosses a column, it covers one pixel of it, not two.
    for column in range(60, 200, 10):
        rows = [row for row in range(0, 350) if picture.colour(column, row) == BLACK]
        assert len(rows) == 1, f"column {column}: the segment covers rows {rows}"
