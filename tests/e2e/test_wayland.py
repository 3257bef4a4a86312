# SPDX-License-Identifier: MIT
"""The program on Wayland, in a headless weston: no X display at all. Headless weston has no
input devices, so buttons are pressed through AT-SPI, and the screen is read back through the
compositor."""

import pytest

import wayland_debug
from harness import AccessibilityProbe, Program, Weston, changed_area, read_png_area, settle
from harness import wait_for
from layout import BLACK, PLOT_POINTS, WHITE, Layout


class WaylandApp:
    def __init__(self, owner, program_path, session_bus, scale):
        self.weston = Weston(owner, scale=scale)
        self.program = Program(owner, program_path, bus=session_bus,
                               runtime=self.weston.runtime, WAYLAND_DEBUG=1,
                               QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
                               WAYLAND_DISPLAY=self.weston.socket)
        self.reader = AccessibilityProbe(owner, session_bus, self)
        wait_for(lambda: self.requests("set_title"), 20, "the program's toplevel")
        # The frame is up once the screen reader finds it.
        assert self.reader.tree()["children"][0]["name"] == "Form1"
        settle(0.5)

    def requests(self, name):
        """The arguments of every xdg_toplevel request of that name the program made."""
        return wayland_debug.requests(self.program.output(), "xdg_toplevel", name)

    def press_and_read_picture(self, name):
        """Presses a button and returns the picture, found as the area that changed."""
        before = self.weston.screenshot()
        self.reader.press(name)
        settle(0.5)
        after = self.weston.screenshot()
        area = changed_area(before, after)
        return area, read_png_area(after, area)


@pytest.fixture
def wayland(owner, program_path, session_bus):
    return WaylandApp(owner, program_path, session_bus, scale=1)


def test_on_wayland_the_program_runs_without_an_x_display(wayland):
    assert "DISPLAY" not in wayland.program.env
    assert wayland.program.process.poll() is None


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
        owner, program_path, session_bus):
    wayland = WaylandApp(owner, program_path, session_bus, scale=2)
    (_, _, width, height), picture = wayland.press_and_read_picture("Sinus")
    assert (width, height) == Layout(dpi=192).picture_size
    # Where only the fixed segment crosses a column, it covers one pixel of it, not two.
    for column in range(60, 200, 10):
        rows = [row for row in range(0, 350) if picture.colour(column, row) == BLACK]
        assert len(rows) == 1, f"column {column}: the segment covers rows {rows}"
