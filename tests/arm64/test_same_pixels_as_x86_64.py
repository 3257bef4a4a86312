# SPDX-License-Identifier: MIT
"""The program built for 64-bit ARM, under its emulator, shows the same pixels as the build for
x86-64 after the same commands, at each resolution: the plot's arithmetic is the portable one
there, and the line, square and circle are Debian's arm64 Qt's rasterisation."""

import pytest

from harness.program import App, Program
from layout import WHITE, Layout

COMMANDS = [("Sinus",), ("UvodPokus",), ("Sinus", "UvodPokus"), ("UvodPokus", "Sinus", "Smazat")]


def picture_after(owner, hold, server, path, runner, commands, expected=None):
    """The picture once the commands have drawn, in a fresh program that is closed again: once
    it is the expected one or, without one, once it has stopped changing."""
    program = hold(Program(owner, path, display=server.name, runner=runner))
    app = App(owner, server, program, window_pid=program.pid, layout=Layout(server.dpi))
    app.wait_for_window()
    # Large enough to show the whole form at 120 dpi too, so that every button can be clicked.
    app.input.xdotool("windowsize", str(app.window.id), "700", "500")
    for command in commands:
        app.click(command)
    if expected is None:
        # The first command has drawn once the picture is white somewhere.
        drawn = app.wait_for_picture(lambda picture: WHITE in picture.distinct())
        assert WHITE in drawn.distinct(), f"{commands[0]} drew nothing"
        picture = app.steady_picture()
    else:
        picture = app.wait_for_picture(lambda picture: picture == expected)
    app.close()
    assert program.wait() == 0
    return picture


@pytest.mark.parametrize("dpi", [96, 120])
@pytest.mark.parametrize("commands", COMMANDS, ids=", ".join)
def test_same_pixels_as_the_x86_64_build(owner, hold, shared_x, program_path, program_runner,
                                         reference_path, dpi, commands):
    server = shared_x(dpi=dpi)
    reference = picture_after(owner, hold, server, reference_path, (), commands)
    arm64 = picture_after(owner, hold, server, program_path, program_runner, commands, reference)
    differing = [(x, y) for y in range(arm64.height) for x in range(arm64.width)
                 if arm64.colour(x, y) != reference.colour(x, y)]
    assert not differing, f"{len(differing)} pixels differ, the first at {differing[:5]}"
