# SPDX-License-Identifier: MIT
"""The program's windows under Wine as the Windows shell reads them: one task-bar button, on a
window titled with the application title that owns Form1; minimising, restoring and closing
through it; the show request the program was launched with; Form1's frame. And its colours
under a high-contrast scheme."""

import pytest

from harness.processes import wait_for
from harness.wine import WineProgram
from harness.x11 import Openbox, XServer
from layout import BLACK, DESIGNED_POSITION, OUTER_SIZE, PLOT_POINTS

WS_EX_TOOLWINDOW = 0x80
WS_EX_APPWINDOW = 0x40000
# Form1's outer rectangle as GetWindowRect reads it, as Unit1.ui designs it.
FORM1_FRAME = [*DESIGNED_POSITION, *OUTER_SIZE]


def has_button(window):
    """Whether the shell gives the window a task-bar button: a visible top-level window that is
    unowned and no tool window, or that asks for one."""
    unowned_application = not window["owner"] and not window["exstyle"] & WS_EX_TOOLWINDOW
    return window["visible"] and (unowned_application or window["exstyle"] & WS_EX_APPWINDOW)


def named(windows, title):
    found = [w for w in windows if w["title"] == title]
    assert len(found) == 1, windows
    return found[0]


def carrier_and_form(shell):
    """The one window with a task-bar button, and Form1."""
    windows = shell.windows()
    buttons = [w for w in windows if has_button(w)]
    assert len(buttons) == 1, windows
    return buttons[0], named(windows, "Form1")


def wait_for_windows(shell, condition, what, timeout=20):
    """The program's windows, once condition(windows) holds."""
    last = {}

    def holds():
        last["windows"] = shell.windows()
        return condition(last["windows"])

    wait_for(holds, timeout, what)
    return last["windows"]


@pytest.mark.parametrize("file_name, title", [("kreslitko.exe", "kreslitko"),
                                               ("Kreslitko (1).exe", "Kreslitko (1)")])
def test_one_button_titled_with_the_application_title_on_the_window_that_owns_form1(
        unpacked_zip, launch, shell, file_name, title):
    bare, program = unpacked_zip("Programy")
    program = program.rename(program.with_name(file_name))
    app = launch(wine_prefix=bare, program=program)
    carrier, form = carrier_and_form(shell(bare, app.server, file_name))
    assert carrier["title"] == title
    assert form["owner"] == carrier["handle"] and not has_button(form)
    # It shows nothing: the window manager sees Form1 alone.
    assert carrier["frame"][2:] == [0, 0]
    assert app.server.windows_named(title) == []


def test_minimising_form1_minimises_the_application_and_its_button_restores_it(app, shell):
    windows = shell(app.prefix, app.server)
    carrier, form = carrier_and_form(windows)
    windows.minimize(form)
    minimized = wait_for_windows(
        windows, lambda found: named(found, carrier["title"])["minimized"]
        and not named(found, "Form1")["visible"], "the application to be minimised")
    assert [w["title"] for w in minimized if has_button(w)] == [carrier["title"]]
    windows.restore(carrier)
    restored = wait_for_windows(
        windows, lambda found: named(found, "Form1")["visible"], "Form1 to show again")
    assert not named(restored, carrier["title"])["minimized"]
    assert named(restored, "Form1")["frame"] == FORM1_FRAME
    app.wait_for_window()
    app.click("Sinus")
    assert app.wait_for_colours(PLOT_POINTS[:2], [BLACK, BLACK]) == [BLACK, BLACK]
    app.close()
    assert app.program.wait(20) == 0


def test_closing_from_the_task_bar_ends_the_program_with_status_0(app, shell):
    windows = shell(app.prefix, app.server)
    carrier, _ = carrier_and_form(windows)
    windows.close(carrier)
    assert app.program.wait(20) == 0


@pytest.mark.parametrize("dpi", [96, 120], ids=["96 dpi", "120 dpi"])
def test_form1s_frame_is_the_designed_one(launch, shell, dpi):
    app = launch(dpi)
    windows = shell(app.prefix, app.server)
    form = wait_for_windows(windows, lambda found: named(found, "Form1")["frame"] == FORM1_FRAME,
                            "Form1's frame to be placed", timeout=10)
    assert not named(form, "Form1")["maximized"]


def started_by_start(owner, hold, prefix, request, option):
    """The build's program started as `start OPTION` starts it; its X server and prefix."""
    bare = prefix()
    server = hold(XServer(owner))
    hold(Openbox(owner, server))
    program = request.config.getoption("--program")
    hold(WineProgram(bare, "start", server, arguments=["/wait", option, "/unix", str(program)]))
    return server, bare


def test_start_min_leaves_the_application_minimised_to_its_button(owner, hold, prefix,
                                                                    request, shell):
    server, bare = started_by_start(owner, hold, prefix, request, "/min")
    windows = shell(bare, server)
    wait_for_windows(windows, lambda found: any(has_button(w) for w in found),
                     "the application's window")
    carrier, form = carrier_and_form(windows)
    assert carrier["minimized"] and not form["visible"]
    assert server.windows_named("Form1") == []
    windows.restore(carrier)
    restored = wait_for_windows(windows, lambda found: named(found, "Form1")["visible"],
                                "Form1 to show")
    assert named(restored, "Form1")["frame"] == FORM1_FRAME


def test_start_max_opens_form1_maximised(owner, hold, prefix, request, shell):
    server, bare = started_by_start(owner, hold, prefix, request, "/max")
    windows = shell(bare, server)
    wait_for_windows(windows, lambda found: any(
        w["title"] == "Form1" and w["visible"] and w["maximized"] for w in found),
        "Form1 to show maximised")
    carrier, _ = carrier_and_form(windows)
    assert not carrier["minimized"]



# A high-contrast scheme: yellow text on navy faces. Windows' own schemes give the buttons' text
# the window text's colour.
HIGH_CONTRAST = {"ButtonFace": (0, 0, 128), "Window": (0, 0, 128), "WindowText": (255, 255, 0),
                 "ButtonText": (255, 255, 0)}


def test_the_form_and_its_captions_follow_a_high_contrast_scheme(prefix, launch):
    scheme = prefix()
    scheme.set_high_contrast_scheme(HIGH_CONTRAST)
    app = launch(wine_prefix=scheme)
    assert app.background() == "000080"
    shown = app.grab()
    for caption in ("Sinus", "UvodPokus", "Barva vyplne", "Stop", "Smazat"):
        left, top, width, height = app.layout.rectangles[caption]
        pixels = shown.crop(left, top, width, height).pixels()
        assert max(set(pixels), key=pixels.count) == "000080", caption
        assert "FFFF00" in pixels, caption
    app.close()
    assert app.program.wait(20) == 0
