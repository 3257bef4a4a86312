# SPDX-License-Identifier: MIT
"""The program, in a home of its own, and its window on an X server."""

import os
import signal
import subprocess
import uuid
from pathlib import Path

from harness.processes import PROGRAM_TOKEN_VARIABLE, Resource, Timeout, scaled, started
from harness.processes import survivors, wait_for, wait_until_steady
from harness.x11 import Input


class Program(Resource):
    """The program in a home of its own, empty unless the test seeds it, so that anything it
    writes there shows. prefix goes before the program (strace, env), and runner between the two
    (an emulator, which runs the program in its own process). Leaving stops it, and fails if
    anything it started outlives it."""

    def __init__(self, owner, path, home=None, display=None, bus=None, prefix=(), runtime=None,
                 platform=None, runner=(), **variables):
        self.owner, self.path, self.prefix, self.runner = owner, path, prefix, runner
        self.home = Path(home) if home is not None else owner.directory / "home"
        self.runtime = Path(runtime) if runtime is not None else owner.directory / "runtime"
        self.env = owner.environment(
            HOME=self.home, XDG_CONFIG_HOME=self.home / ".config",
            XDG_CACHE_HOME=self.home / ".cache", XDG_DATA_HOME=self.home / ".local/share",
            XDG_STATE_HOME=self.home / ".local/state",
            XDG_RUNTIME_DIR=self.runtime,
            DISPLAY=display,
            DBUS_SESSION_BUS_ADDRESS=bus.address if bus else None,
            QT_QPA_PLATFORM=platform or ("xcb" if display else None),
            XDG_SESSION_TYPE="x11" if display else "wayland",
            **variables)
        self.token = uuid.uuid4().hex
        self.env[PROGRAM_TOKEN_VARIABLE] = self.token
        self.seed_home = home is None

    def take(self, stack):
        self.runtime.mkdir(mode=0o700, exist_ok=True)
        if self.seed_home:
            for folder in (".config", ".cache", ".local/share", ".local/state"):
                (self.home / folder).mkdir(parents=True, exist_ok=True)
        stack.callback(self.fail_on_leftovers)
        self.process = started(stack, self.owner, [*self.prefix, *self.runner, str(self.path)],
                               self.env, "program")
        self.pid = self.process.pid

    def fail_on_leftovers(self):
        left = self.leftovers()
        if left:
            raise AssertionError("left running by the program: " + ", ".join(left))

    def leftovers(self, timeout=1.0):
        """What the program started and left running after it ended (killed here)."""
        return survivors(self.token, PROGRAM_TOKEN_VARIABLE, timeout)

    def wait(self, timeout=10):
        """The exit status, once the program has ended by itself within timeout seconds."""
        timeout = scaled(timeout)
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Timeout(f"the program was still running {timeout} s later") from None

    def output(self):
        return self.process.log.read_text(errors="replace")

    def pause(self):
        os.kill(self.pid, signal.SIGSTOP)

    def resume(self):
        os.kill(self.pid, signal.SIGCONT)


# fontconfig writes its own user cache, making the folders for it, when the system's font cache
# is stale (scripts/setup refreshes it): the library's doing, not the program's.
FONTCONFIG_OWN = (".cache/fontconfig", ".fontconfig")


def files_under(folder, ignored=()):
    """Every file and folder under folder, as relative paths, apart from the ignored ones."""
    folder = Path(folder)
    if not folder.exists():
        return None
    found = set()
    for path in folder.rglob("*"):
        relative = path.relative_to(folder).as_posix()
        if not any(relative == i or relative.startswith(i + "/") for i in ignored):
            found.add(relative)
    return found


class App:
    """The program's window on an X server: its controls by name, input and pixels. layout
    tells where the controls lie at the server's resolution."""

    def __init__(self, owner, server, program, window_pid, layout):
        self.owner, self.server, self.program = owner, server, program
        self.window_pid = window_pid
        self.input = Input(owner, server)
        self.layout = layout
        self.window = None

    def wait_for_window(self, timeout=20):
        """The window, once its first frame is on the screen and, under a window manager, it
        has the focus: then what the test sends next reaches it."""
        try:
            self.window = self.server.wait_for_window("Form1", timeout, pid=self.window_pid)
        except Timeout as failure:
            raise Timeout(f"{failure}; the program said:\n{self.program.output()}") from None
        # The first frame comes whole: the window no longer shows the bare screen's black.
        wait_for(self.first_frame_shown, timeout, "the window's first frame")
        if self.server.window_manager_running():
            wait_for(lambda: self.server.active_window() == self.window.id, timeout,
                     "the window manager to give the window the focus")
        return self.window

    def first_frame_shown(self):
        width, height = self.size()
        if not width:
            return False
        corners = self.server.grab_client(self.window, width, height).colours(
            [(0, 0), (width - 1, height - 1)])
        return "000000" not in corners

    def size(self):
        return self.server.geometry(self.window)[2:]

    def click(self, name, count=1):
        self.input.click(self.window, self.layout.centre(name), count)

    def key(self, *keys):
        self.input.key(*keys)

    def grab(self, width=None, height=None):
        window_width, window_height = self.size()
        return self.server.grab_client(self.window, width or window_width,
                                       height or window_height)

    def picture(self):
        width, height = self.layout.picture_size
        return self.grab(width, height)

    def colours(self, points):
        return self.grab().colours(points)

    def background(self):
        """The form's own colour, between the picture and the buttons."""
        left, _, width, _ = self.layout.rectangles["Picture"]
        return self.grab().colour(left + width + 10, self.layout.rectangles["Smazat"][1] + 60)

    def wait_for_colours(self, points, expected, timeout=10):
        """The colours at points once they are the expected ones, or as they are at timeout."""
        try:
            wait_for(lambda: self.colours(points) == expected, timeout, "the picture")
        except Timeout:
            pass
        return self.colours(points)

    def wait_for_picture(self, condition, timeout=10):
        """The picture once condition holds of it, or as it is at timeout."""
        def satisfying():
            picture = self.picture()
            return picture if condition(picture) else None

        try:
            return wait_for(satisfying, timeout, "the picture")
        except Timeout:
            return self.picture()

    def steady_picture(self, timeout=10):
        """The picture once it has stopped changing: what the commands sent so far drew."""
        return wait_until_steady(self.picture, timeout, "the picture")

    def wait_for_chooser(self, timeout=10):
        """The colour chooser, once it shows and takes the keys."""
        chooser = self.server.wait_for_window("Select Color", timeout)
        wait_for(lambda: self.server.keys_go_to(chooser), timeout, "the chooser to take the keys")
        return chooser

    def wait_for_chooser_to_close(self, timeout=10):
        wait_for(lambda: not self.server.windows_named("Select Color"), timeout,
                 "the chooser to close")

    def close(self):
        self.server.send_close_request(self.window)
