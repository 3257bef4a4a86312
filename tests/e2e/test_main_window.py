# SPDX-License-Identifier: MIT
"""The program on a bare X server at 96 dpi, driven by real input events; each test runs once
with no session bus reachable and once inside a private session bus, except the captions' test,
which runs inside one without a desktop and under GNOME."""

from collections import Counter

import pytest

from layout import (BLACK, BUTTONS_IN_TAB_ORDER, DESIGNED_POSITION, OUTER_SIZE, PLOT_POINTS, RED,
                    WHITE)

pytestmark = pytest.mark.x11


def test_window_opens_at_its_designed_place_and_size(app):
    assert app.server.geometry(app.window) == (*DESIGNED_POSITION, *OUTER_SIZE)


def test_picture_area_shows_the_form_before_any_command(app):
    background = app.background()
    assert app.colours([(0, 0), (160, 140), (320, 280)]) == [background] * 3


def test_task_bar_entry_shows_the_application_title(app):
    assert app.server.text_property(app.window, "_NET_WM_ICON_NAME") == "kreslitko"


def test_task_bar_icon_is_32_by_32(app):
    icon = app.server.property(app.window, "_NET_WM_ICON")
    assert icon is not None and list(icon[:2]) == [32, 32]


def test_window_class_is_the_desktop_files_startup_wm_class(app, desktop_file):
    startup_class = next(line.split("=", 1)[1] for line in desktop_file.read_text().splitlines()
                         if line.startswith("StartupWMClass="))
    wm_class = app.server.property(app.window, "WM_CLASS").decode().split("\0")
    assert wm_class[1] == startup_class


def test_enter_right_after_start_plots_the_sine(app):
    app.key("Return")
    assert app.wait_for_colours(PLOT_POINTS, [BLACK] * len(PLOT_POINTS)) == [BLACK] * len(
        PLOT_POINTS)
    assert app.colours([(300, 20), (320, 280), (0, 0)]) == [WHITE] * 3


def test_more_presses_of_sinus_change_nothing(app):
    app.click("Sinus")
    app.wait_for_colours(PLOT_POINTS, [BLACK] * len(PLOT_POINTS))
    first = app.steady_picture()
    app.click("Sinus", count=2)
    assert app.steady_picture() == first


def test_uvodpokus_draws_the_red_square_over_the_plot(app):
    app.click("Sinus")
    app.click("UvodPokus")
    points = [(100, 150), (200, 100), (200, 200), (50, 100)]
    assert app.wait_for_colours(points, [RED, RED, WHITE, BLACK]) == [RED, RED, WHITE, BLACK]


def test_confirmed_colour_fills_the_next_square_and_circle(app):
    app.click("UvodPokus")
    app.click("Barva vyplne")
    app.wait_for_chooser()
    app.key("alt+h", "ctrl+a")
    app.input.type("#00c800")
    app.key("Return")
    app.wait_for_chooser_to_close()
    app.click("UvodPokus")
    points = [(200, 200), (110, 250), (105, 105), (100, 150)]
    expected = ["00C800", "00C800", "00C800", RED]
    assert app.wait_for_colours(points, expected) == expected


def test_smazat_whitens_the_whole_picture(app):
    app.click("Sinus")
    app.click("UvodPokus")
    app.click("Smazat")
    assert app.wait_for_picture(lambda picture: picture.distinct() == {WHITE}).distinct() == {
        WHITE}


def test_close_request_ends_the_program_with_status_0(app):
    app.click("Sinus")
    app.close()
    assert app.program.wait(10) == 0


def ink_gaps(button):
    """The columns of background between a button's frame, its outermost columns, and the
    caption's ink on the left and on the right. Ink is what differs from the button's face,
    the commonest colour of each row, by more than a shade; the rows are those below and above
    the frame's rounded corners."""
    ink = set()
    for y in range(3, button.height - 3):
        row = [tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))
               for c in button.colours((x, y) for x in range(button.width))]
        face = Counter(row[1:-1]).most_common(1)[0][0]
        ink.update(x for x in range(1, button.width - 1)
                   if max(abs(a - b) for a, b in zip(row[x], face)) > 4)
    assert ink, "the button shows no caption"
    return min(ink) - 1, button.width - 2 - max(ink)


# Under GNOME Qt takes its GTK theme: the desktop's palette and fonts, in the same style.
@pytest.mark.parametrize("desktop", [None, "GNOME"], ids=["no desktop", "GNOME"])
def test_every_caption_keeps_4_pixels_from_its_buttons_frame(shared_x, launch, session_bus,
                                                             desktop):
    app = launch(shared_x(), bus=session_bus, XDG_CURRENT_DESKTOP=desktop)
    screen = app.grab()
    gaps = {caption: ink_gaps(screen.crop(*app.layout.rectangles[caption]))
            for caption in BUTTONS_IN_TAB_ORDER}
    assert all(min(gap) >= 4 for gap in gaps.values()), gaps
