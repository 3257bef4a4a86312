# SPDX-License-Identifier: MIT
"""The program under a window manager (openbox): its frame, the window manager's rules, the
close box, and what it writes while it runs."""

import re
import subprocess

import pytest

from harness.processes import Timeout, stop_process, wait_for, wait_until_steady
from harness.program import FONTCONFIG_OWN, files_under
from layout import BLACK, DESIGNED_POSITION, OUTER_SIZE

pytestmark = pytest.mark.x11


def close_with_the_window_manager(app):
    """What the close box does: the window manager asks the window to close."""
    subprocess.run(["wmctrl", "-c", "Form1"], env=app.input.env, check=True, timeout=10)


def test_outer_frame_opens_at_the_designed_place_and_size(shared_x, launch):
    server = shared_x(openbox=True)
    app = launch(server)
    wait_for(lambda: server.geometry(server.frame(app.window)) == (*DESIGNED_POSITION, *OUTER_SIZE),
             5, "the frame to be fitted", interval=0.05)


def test_close_box_ends_the_program_with_status_0(shared_x, launch):
    app = launch(shared_x(openbox=True))
    app.click("Sinus")
    close_with_the_window_manager(app)
    assert app.program.wait(10) == 0


def test_maximised_start_keeps_the_controls_top_left(start_x, start_openbox, launch):
    server = start_x()
    start_openbox(server, "<maximized>yes</maximized>")
    app = launch(server)
    state = server.atoms_of(app.window, "_NET_WM_STATE")
    assert {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"} <= set(state)
    width, height = app.size()
    assert width > OUTER_SIZE[0] and height > OUTER_SIZE[1]
    screen = app.grab()
    background = screen.colour(width - 5, height - 5)
    assert screen.colours([(0, 0), (320, 280), (500, 100), (width // 2, height - 20)]) == [
        background] * 4
    app.click("Sinus")
    assert app.wait_for_colours([(21, 62), (0, 225)], [BLACK, BLACK]) == [BLACK, BLACK]
    close_with_the_window_manager(app)
    assert app.program.wait(10) == 0


def traced_writes(trace, home):
    """The file-system calls in an strace log that create or change something under home."""
    changing = re.compile(r"O_WRONLY|O_RDWR|O_CREAT|mkdir|rename|unlink|link\(|symlink|truncate")
    under_home = re.compile(r'"' + re.escape(str(home)) + r'(/[^"]*)?"')
    writes = []
    for line in trace.splitlines():
        match = under_home.search(line)
        if not match or not changing.search(line):
            continue
        relative = (match.group(1) or "").lstrip("/")
        if not any(relative == own or relative.startswith(own + "/") for own in FONTCONFIG_OWN):
            writes.append(line)
    return writes


def exit_status_in_trace(trace):
    """The traced program's exit status: that of the first process strace followed."""
    first = trace.split(None, 1)[0]
    match = re.search(rf"^{first} +\+\+\+ exited with (\d+) \+\+\+$", trace, re.MULTILINE)
    return int(match.group(1)) if match else None


def test_a_whole_session_writes_nothing_under_the_home(shared_x, launch, owner, bus):
    trace_file = owner.directory / "trace"
    # LeakSanitizer cannot run under ptrace; the other runs check for leaks.
    app = launch(shared_x(openbox=True), bus=bus,
                 prefix=["strace", "-f", "-q", "-e", "trace=%file", "-o", str(trace_file)],
                 ASAN_OPTIONS="detect_leaks=0")
    app.click("Sinus")
    app.click("UvodPokus")
    app.click("Barva vyplne")
    app.wait_for_chooser()
    app.key("alt+h", "ctrl+a")
    app.input.type("#123456")
    app.key("Return")
    app.wait_for_chooser_to_close()
    app.click("UvodPokus")
    app.click("Smazat")
    close_with_the_window_manager(app)

    # strace follows every process the program started: if one outlives the program, strace
    # waits for it, so the wait is bounded and then strace is stopped.
    def program_ended():
        return exit_status_in_trace(trace_file.read_text()) is not None

    wait_for(program_ended, 20, "the program to end")
    try:
        app.program.wait(5)
        outlived = False
    except Timeout:
        outlived = True
        stop_process(app.program.process)
    trace = trace_file.read_text()
    assert exit_status_in_trace(trace) == 0
    assert not outlived, "a process that the program started outlived it"
    assert traced_writes(trace, app.program.home) == []
    assert files_under(app.program.home, FONTCONFIG_OWN) == {
        ".config", ".cache", ".local", ".local/share", ".local/state"}


STAY_STATES = {
    "minimised": ("<iconic>yes</iconic>", {"_NET_WM_STATE_HIDDEN"}),
    "maximised": ("<maximized>yes</maximized>",
                  {"_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT"}),
}


@pytest.mark.parametrize("state", STAY_STATES)
def test_window_the_window_manager_minimised_or_maximised_stays_so(start_x, start_openbox,
                                                                   launch, state):
    rule, atoms = STAY_STATES[state]
    server = start_x()
    start_openbox(server, rule)
    starts = 20
    apps = [launch(server, wait=False) for _ in range(starts)]
    windows = [server.wait_for_window("Form1", pid=app.program.pid, viewable=False)
               for app in apps]

    def kept():
        """Which windows are in the state the window manager put them in."""
        return [atoms <= set(server.atoms_of(window, "_NET_WM_STATE"))
                and ((server.property(window, "WM_STATE") or [0])[0] == 3) == (
                    state == "minimised")
                for window in windows]

    # A window that comes back to normal does so once its program has started: the states
    # are read once they have stayed the same for a second.
    states = wait_until_steady(kept, 20, "the windows' states", quiet=1.0)
    assert all(states), f"{states.count(False)} of {starts} windows came back to normal"
