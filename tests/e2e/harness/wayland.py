# SPDX-License-Identifier: MIT
"""A headless weston of the test's own, and the program on it. Headless weston has no input
devices, so the program is driven through AT-SPI, and the screen is read back through the
compositor."""

import subprocess
import time

from harness import wayland_debug
from harness.atspi import AccessibilityProbe
from harness.pictures import changed_area, png_pixels, read_png_area
from harness.processes import Resource, Timeout, started, wait_for

BACKGROUND = bytes.fromhex("204060")
# No animations: a screenshot shows what the clients last drew, not a fade on its way.
WESTON_INI = f"""[shell]
panel-position=none
background-color=0xff{BACKGROUND.hex()}
locking=false
animation=none
startup-animation=none
"""


class Weston(Resource):
    """A headless weston of its own socket, whose screen can be read back (--debug lets
    weston-screenshooter in). No input devices exist on it."""

    def __init__(self, owner, scale=1, width=1024, height=768):
        self.owner = owner
        self.scale, self.width, self.height = scale, width, height
        self.runtime = owner.directory / "wayland-runtime"
        self.socket = f"kreslitko-{owner.token[:12]}"
        self.shots = 0

    def take(self, stack):
        self.runtime.mkdir(mode=0o700)
        config = self.owner.directory / "weston.ini"
        config.write_text(WESTON_INI)
        # The module's file name is the backend name that weston 10 and 14 both accept.
        self.process = started(
            stack, self.owner,
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={self.socket}",
             f"--width={self.width}", f"--height={self.height}", f"--scale={self.scale}",
             "--debug", f"--config={config}", "--idle-time=0"],
            self.owner.environment(XDG_RUNTIME_DIR=self.runtime, HOME=self.owner.directory),
            "weston")
        wait_for(lambda: (self.runtime / self.socket).exists() or self.process.poll() is not None,
                 10, "weston's socket")
        assert self.process.poll() is None, self.process.log.read_text()

    def environment(self):
        return dict(WAYLAND_DISPLAY=self.socket, XDG_RUNTIME_DIR=self.runtime)

    def screenshot(self):
        """The whole output in device pixels."""
        folder = self.owner.directory / f"shot-{self.shots}"
        self.shots += 1
        folder.mkdir()
        subprocess.run(["weston-screenshooter"], cwd=folder, check=True, timeout=20,
                       env=self.owner.environment(**self.environment()), capture_output=True)
        return next(folder.glob("*.png"))

    def settled_screenshot(self, unlike=None, timeout=20, interval=0.3):
        """A screenshot once two taken interval seconds apart show the same pixels, and these
        differ from the plain desktop and from those of the screenshot unlike: a screen that
        nothing repaints any more."""
        unwanted = {png_pixels(unlike)} if unlike is not None else set()
        deadline = time.monotonic() + timeout
        shot = self.screenshot()
        pixels = png_pixels(shot)
        while True:
            time.sleep(interval)
            next_shot = self.screenshot()
            next_pixels = png_pixels(next_shot)
            if (next_pixels == pixels and next_pixels not in unwanted
                    and next_pixels != BACKGROUND * (len(next_pixels) // 3)):
                return next_shot
            if time.monotonic() > deadline:
                raise Timeout(f"gave up after {timeout} s waiting for the screen to settle")
            shot, pixels = next_shot, next_pixels


class WaylandApp:
    """The program on a weston, with its accessibility bridge on and WAYLAND_DEBUG's log of its
    requests; up once a screen reader finds its frame."""

    def __init__(self, owner, start_program, session_bus, weston):
        self.weston = weston
        self.program = start_program(bus=session_bus, runtime=weston.runtime, WAYLAND_DEBUG=1,
                                     QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1,
                                     WAYLAND_DISPLAY=weston.socket)
        assert "DISPLAY" not in self.program.env, "the program is to have no X display"
        self.reader = AccessibilityProbe(owner, session_bus, self)
        wait_for(lambda: self.requests("set_title"), 20, "the program's toplevel")
        # The frame is up once the screen reader finds it; what reads the screen waits for it
        # to settle.
        assert self.reader.tree()["children"][0]["name"] == "Form1"

    def window_geometry(self):
        """(x, y, width, height) of the window geometry the program last gave its surface, in
        logical pixels: the window as the program lays it out, its own frame included where it
        draws one, and whatever the compositor draws around it left out."""
        geometries = wayland_debug.requests(self.program.output(), "xdg_surface",
                                            "set_window_geometry")
        assert geometries, "the program gave its surface no window geometry"
        return tuple(int(value) for value in geometries[-1].split(","))

    def requests(self, name):
        """The arguments of every xdg_toplevel request of that name the program made."""
        return wayland_debug.requests(self.program.output(), "xdg_toplevel", name)

    def press_and_read_picture(self, name):
        """Presses a button and returns the picture, found as the area that changed. Both
        screenshots are of a settled screen, so that a repaint of the whole window (its
        decoration's shading on activation, a late first frame) is over before the press and
        only what the command drew tells the two apart."""
        before = self.weston.settled_screenshot()
        self.reader.press(name)
        after = self.weston.settled_screenshot(unlike=before)
        area = changed_area(before, after)
        return area, read_png_area(after, area)
