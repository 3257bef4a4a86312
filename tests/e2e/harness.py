# SPDX-License-Identifier: MIT
"""What the end-to-end tests start and read: X servers, a window manager, D-Bus sessions,
Wayland compositors, the program, and the screen. Every process started here carries its
owner's token in its environment, so whatever it leaves behind, even a process that one of
them spawned, can be found in /proc and reported."""

import os
import select
import signal
import subprocess
import time
import uuid
from pathlib import Path

from Xlib import X, display as xdisplay
from Xlib.protocol import event as xevent

from layout import Layout

TOKEN_VARIABLE = "KRESLITKO_E2E_OWNER"
# Marks the program and whatever it spawns, to tell them from the fixtures' own processes.
PROGRAM_TOKEN_VARIABLE = "KRESLITKO_E2E_PROGRAM"

# The sanitizers' settings reach the program; nothing else of the caller's environment does.
PASSED_THROUGH = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")


class Timeout(AssertionError):
    pass


def wait_for(condition, timeout, what, interval=0.02):
    """Polls condition until it gives a true value, which it returns; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"gave up after {timeout} s waiting for {what}")
        time.sleep(interval)


def settle(seconds=0.3):
    """Time for events sent to the program to be handled when nothing visible should follow."""
    time.sleep(seconds)


# --- processes ------------------------------------------------------------------------------


def processes_with_token(token, variable=TOKEN_VARIABLE):
    needle = f"{variable}={token}".encode() + b"\0"
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            environ = (entry / "environ").read_bytes()
            if needle in environ:
                state = (entry / "stat").read_text().rsplit(")", 1)[1].split()[0]
                if state != "Z":
                    found.append((int(entry.name), (entry / "cmdline").read_bytes()))
        except OSError:
            continue
    return found


class Owner:
    """Owns the processes it starts: stops them in reverse order and then makes sure that no
    process carrying its token survives, whoever started it."""

    def __init__(self, directory):
        self.token = uuid.uuid4().hex
        self.directory = Path(directory)
        self.stoppers = []
        self.failures = []

    def environment(self, **variables):
        env = {
            "PATH": "/usr/bin:/bin",
            "LANG": "C.UTF-8",
            TOKEN_VARIABLE: self.token,
        }
        for name in PASSED_THROUGH:
            if name in os.environ:
                env[name] = os.environ[name]
        env.update({k: str(v) for k, v in variables.items() if v is not None})
        return env

    def start(self, command, env, name, stdin=subprocess.DEVNULL, stdout=None, **popen):
        """Starts a process in a process group of its own; its output goes to a log file."""
        log = self.directory / f"{name}.log"
        log_file = open(log, "ab")
        process = subprocess.Popen(
            command,
            env=env,
            stdin=stdin,
            stdout=stdout if stdout is not None else log_file,
            stderr=log_file,
            start_new_session=True,
            **popen,
        )
        log_file.close()
        process.log = log
        return process

    def on_stop(self, stopper):
        self.stoppers.append(stopper)

    def close(self):
        """Stops everything; returns what went wrong: processes that outlived their owner."""
        while self.stoppers:
            try:
                self.stoppers.pop()()
            except Exception as failure:  # the others must still be stopped
                self.failures.append(f"stopping: {failure!r}")
        left = survivors(self.token)
        if left:
            self.failures.append("left running after the test: " + ", ".join(left))
        return self.failures


def survivors(token, variable=TOKEN_VARIABLE, timeout=3.0):
    """The command lines of the processes carrying the token that are still alive after
    timeout seconds; they are killed."""
    deadline = time.monotonic() + timeout
    while True:
        left = processes_with_token(token, variable)
        if not left or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    for pid, _ in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    return [cmdline.replace(b"\0", b" ").decode(errors="replace").strip() for _, cmdline in left]


def stop_process(process, timeout=5.0):
    """Asks a process to end, kills it if it does not, and returns its exit status."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout)
    return process.returncode


def read_line(stream, timeout, what):
    """One line from a pipe, waiting at most timeout seconds."""
    ready, _, _ = select.select([stream], [], [], timeout)
    if not ready:
        raise Timeout(f"gave up after {timeout} s waiting for {what}")
    return stream.readline().decode().strip()


# --- X ----------------------------------------------------------------------------------------


class XServer:
    """A fresh Xvfb of the given screen size whose resources hold the given Xft.dpi."""

    def __init__(self, owner, width=1024, height=768, dpi=96):
        self.width, self.height, self.dpi = width, height, dpi
        read_end, write_end = os.pipe()
        # -noreset keeps the resources when the last client leaves.
        self.process = owner.start(
            ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
             "-screen", "0", f"{width}x{height}x24"],
            owner.environment(), "xvfb", pass_fds=(write_end,))
        os.close(write_end)
        with os.fdopen(read_end, "rb") as pipe:
            number = read_line(pipe, 10, "Xvfb to give its display")
        owner.on_stop(lambda: stop_process(self.process))
        self.name = f":{number}"
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {dpi}\n".encode(),
                       env=owner.environment(DISPLAY=self.name), check=True, timeout=10)
        self.connection = xdisplay.Display(self.name)
        owner.on_stop(self.connection.close)
        self.root = self.connection.screen().root

    def atom(self, name):
        return self.connection.intern_atom(name)

    def property(self, window, name, kind=X.AnyPropertyType):
        reply = window.get_full_property(self.atom(name), kind)
        return None if reply is None else reply.value

    def text_property(self, window, name):
        value = self.property(window, name)
        if value is None:
            return None
        return value.decode() if isinstance(value, bytes) else str(value)

    def atoms_of(self, window, name):
        return [self.connection.get_atom_name(a) for a in (self.property(window, name) or [])]

    def client_windows(self):
        """Every top-level client window: the window manager's list, or the root's children."""
        listed = self.property(self.root, "_NET_CLIENT_LIST")
        if listed is not None:
            return [self.connection.create_resource_object("window", w) for w in listed]
        return self.root.query_tree().children

    def windows_named(self, title, pid=None, viewable=True):
        """The client windows with that title (of that process, when pid is given)."""
        windows = []
        for window in self.client_windows():
            try:
                if self.text_property(window, "_NET_WM_NAME") != title:
                    continue
                if pid is not None and (self.property(window, "_NET_WM_PID") or [None])[0] != pid:
                    continue
                if viewable and window.get_attributes().map_state != X.IsViewable:
                    continue
            except Exception:
                # The window went away meanwhile.
                continue
            windows.append(window)
        return windows

    def wait_for_window(self, title, timeout=20, pid=None, viewable=True):
        return wait_for(lambda: next(iter(self.windows_named(title, pid, viewable)), None),
                        timeout, f"a window titled {title!r}")

    def origin(self, window):
        """The window's top-left corner on the screen."""
        reply = self.root.translate_coords(window, 0, 0)
        return reply.x, reply.y

    def geometry(self, window):
        """(x, y, width, height) of the window on the screen."""
        x, y = self.origin(window)
        size = window.get_geometry()
        return x, y, size.width, size.height

    def frame(self, window):
        """The window manager's frame around a client window, or the window itself."""
        parent = window.query_tree().parent
        return window if parent == self.root else parent

    def grab(self, x=0, y=0, width=None, height=None):
        width = self.width - x if width is None else width
        height = self.height - y if height is None else height
        reply = self.root.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF)
        return Picture(reply.data, width, height, bytes_per_pixel=4, order="bgr")

    def grab_client(self, window, width, height):
        x, y = self.origin(window)
        return self.grab(x, y, width, height)

    def send_close_request(self, window):
        """What a window manager sends when the close box is clicked."""
        protocols = self.atom("WM_PROTOCOLS")
        message = xevent.ClientMessage(
            window=window, client_type=protocols,
            data=(32, [self.atom("WM_DELETE_WINDOW"), X.CurrentTime, 0, 0, 0]))
        window.send_event(message, event_mask=X.NoEventMask)
        self.connection.flush()

    def active_window(self):
        value = self.property(self.root, "_NET_ACTIVE_WINDOW")
        return value[0] if value else None


class Input:
    """Real input events through the X server (XTEST), sent with xdotool."""

    def __init__(self, owner, server):
        self.env = owner.environment(DISPLAY=server.name)
        self.server = server

    def xdotool(self, *arguments):
        subprocess.run(["xdotool", *arguments], env=self.env, check=True, timeout=10)

    def click(self, window, point, count=1):
        x, y = self.server.origin(window)
        self.xdotool("mousemove", str(x + point[0]), str(y + point[1]),
                     "click", "--repeat", str(count), "--delay", "30", "1")

    def key(self, *keys):
        self.xdotool("key", "--delay", "20", *keys)

    def key_to(self, window, *keys):
        """Keys sent to the window itself, whichever window has the focus."""
        self.xdotool("key", "--window", str(window.id), "--delay", "20", *keys)

    def type(self, text):
        self.xdotool("type", "--delay", "20", text)


OPENBOX_RC = """<?xml version="1.0"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="kreslitko" title="Form1">{rules}</application>
  </applications>
</openbox_config>
"""


class Openbox:
    """openbox with an rc file of the test's: rules for the program's window."""

    def __init__(self, owner, server, rules=""):
        home = owner.directory / "openbox-home"
        home.mkdir(exist_ok=True)
        rc = owner.directory / "openbox-rc.xml"
        rc.write_text(OPENBOX_RC.format(rules=rules))
        self.process = owner.start(
            ["openbox", "--config-file", str(rc)],
            owner.environment(DISPLAY=server.name, HOME=home, XDG_CONFIG_HOME=home / ".config",
                              XDG_CACHE_HOME=home / ".cache"),
            "openbox")
        owner.on_stop(lambda: stop_process(self.process))
        wait_for(lambda: server.property(server.root, "_NET_SUPPORTING_WM_CHECK"), 10,
                 "openbox to manage the screen")


# --- D-Bus ------------------------------------------------------------------------------------


class SessionBus:
    """A private D-Bus session bus, started and stopped here. Services that it activates, such
    as the accessibility bus, run under it and end with it."""

    def __init__(self, owner):
        home = owner.directory / "bus-home"
        home.mkdir(exist_ok=True)
        runtime = owner.directory / "bus-runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        self.process = owner.start(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            owner.environment(HOME=home, XDG_RUNTIME_DIR=runtime), "dbus-daemon",
            stdout=subprocess.PIPE)
        self.address = read_line(self.process.stdout, 10, "the session bus's address")
        owner.on_stop(self.stop)

    def stop(self):
        stop_process(self.process)
        self.process.stdout.close()


# --- Wayland ----------------------------------------------------------------------------------

WESTON_INI = """[shell]
panel-position=none
background-color=0xff204060
locking=false
"""


class Weston:
    """A headless weston of its own socket, whose screen can be read back (--debug lets
    weston-screenshooter in). No input devices exist on it."""

    def __init__(self, owner, scale=1, width=1024, height=768):
        self.owner = owner
        self.runtime = owner.directory / "wayland-runtime"
        self.runtime.mkdir(mode=0o700)
        self.socket = f"kreslitko-{owner.token[:12]}"
        config = owner.directory / "weston.ini"
        config.write_text(WESTON_INI)
        # The module's file name is the backend name that weston 10 and 14 both accept.
        self.process = owner.start(
            ["weston", "--backend=headless-backend.so", "--use-pixman", f"--socket={self.socket}",
             f"--width={width}", f"--height={height}", f"--scale={scale}", "--debug",
             f"--config={config}", "--idle-time=0"],
            owner.environment(XDG_RUNTIME_DIR=self.runtime, HOME=owner.directory), "weston")
        owner.on_stop(lambda: stop_process(self.process))
        wait_for(lambda: (self.runtime / self.socket).exists() or self.process.poll() is not None,
                 10, "weston's socket")
        assert self.process.poll() is None, self.process.log.read_text()
        self.shots = 0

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


def changed_area(before, after):
    """(x, y, width, height) of the pixels that differ between two screenshots by more than
    the shading that a window's decoration may change by."""
    box = subprocess.run(
        ["convert", str(before), str(after), "-compose", "difference", "-composite",
         "-threshold", "1%", "-format", "%@", "info:"],
        capture_output=True, check=True, timeout=20).stdout.decode()
    size, x, y = box.split("+")
    width, height = size.split("x")
    return int(x), int(y), int(width), int(height)


def read_png_area(path, area):
    x, y, width, height = area
    data = subprocess.run(["convert", str(path), "-crop", f"{width}x{height}+{x}+{y}",
                           "-depth", "8", "rgb:-"],
                          capture_output=True, check=True, timeout=20).stdout
    return Picture(data, width, height, 3, "rgb")


# --- the program ------------------------------------------------------------------------------


class Program:
    """The program in a home of its own, empty unless the test seeds it, so that anything it
    writes there shows. prefix goes before the program (strace, env)."""

    def __init__(self, owner, path, home=None, display=None, bus=None, prefix=(), runtime=None,
                 platform=None, **variables):
        self.owner = owner
        self.home = Path(home) if home is not None else owner.directory / "home"
        self.runtime = Path(runtime) if runtime is not None else owner.directory / "runtime"
        self.runtime.mkdir(mode=0o700, exist_ok=True)
        if home is None:
            for folder in (".config", ".cache", ".local/share", ".local/state"):
                (self.home / folder).mkdir(parents=True, exist_ok=True)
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
        self.process = owner.start([*prefix, str(path)], self.env, "program")
        self.pid = self.process.pid
        owner.on_stop(self.stop)

    def stop(self):
        stop_process(self.process)
        left = self.leftovers()
        if left:
            self.owner.failures.append("left running by the program: " + ", ".join(left))

    def leftovers(self, timeout=1.0):
        """What the program started and left running after it ended (killed here)."""
        return survivors(self.token, PROGRAM_TOKEN_VARIABLE, timeout)

    def wait(self, timeout=10):
        """The exit status, once the program has ended by itself within timeout seconds."""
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


# --- pictures ---------------------------------------------------------------------------------


class Picture:
    """Pixels of a screen grab; colours as "RRGGBB"."""

    def __init__(self, data, width, height, bytes_per_pixel, order, stride=None):
        self.data, self.width, self.height = data, width, height
        self.step = bytes_per_pixel
        self.stride = stride or width * bytes_per_pixel
        self.order = order

    def colour(self, x, y):
        offset = y * self.stride + x * self.step
        a, b, c = self.data[offset], self.data[offset + 1], self.data[offset + 2]
        red, green, blue = (c, b, a) if self.order == "bgr" else (a, b, c)
        return f"{red:02X}{green:02X}{blue:02X}"

    def colours(self, points):
        return [self.colour(x, y) for x, y in points]

    def crop(self, x, y, width, height):
        rows = bytearray()
        for row in range(y, y + height):
            start = row * self.stride + x * self.step
            rows += self.data[start:start + width * self.step]
        return Picture(bytes(rows), width, height, self.step, self.order)

    def pixels(self):
        return [self.colour(x, y) for y in range(self.height) for x in range(self.width)]

    def distinct(self):
        return set(self.pixels())

    def __eq__(self, other):
        return self.pixels() == other.pixels()


class App:
    """The program's window on an X server: its controls by name, input and pixels."""

    def __init__(self, owner, server, program, window_pid):
        self.owner, self.server, self.program = owner, server, program
        self.window_pid = window_pid
        self.input = Input(owner, server)
        self.layout = Layout(server.dpi)
        self.window = None

    def wait_for_window(self, timeout=20):
        try:
            self.window = self.server.wait_for_window("Form1", timeout, pid=self.window_pid)
        except Timeout as failure:
            raise Timeout(f"{failure}; the program said:\n{self.program.output()}") from None
        # The first frame: the window no longer shows the bare screen's black.
        wait_for(lambda: self.server.grab_client(self.window, 1, 1).colour(0, 0) != "000000"
                 and self.size()[0] > 0, timeout, "the window's first frame")
        settle()
        return self.window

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

    def close(self):
        self.server.send_close_request(self.window)


class AccessibilityProbe:
    """A screen reader's view of the program: atspi_probe.py run against the test's bus."""

    def __init__(self, owner, bus, app, application="kreslitko"):
        import sys

        self.app = app
        self.command = [sys.executable, str(Path(__file__).with_name("atspi_probe.py"))]
        self.application = application
        self.env = owner.environment(DBUS_SESSION_BUS_ADDRESS=bus.address,
                                     PYTHONDONTWRITEBYTECODE=1)

    def run(self, *arguments):
        result = subprocess.run([*self.command, arguments[0], self.application, *arguments[1:]],
                                env=self.env, capture_output=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError(f"AT-SPI: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode()

    def tree(self):
        import json

        return json.loads(self.run("tree"))

    def press(self, name):
        self.run("press", name)


def bus_selection(server):
    """The selection that dbus-launch owns on the X server, named after the user and the
    machine."""
    import pwd

    machine = next((Path(p).read_text().strip() for p in ("/var/lib/dbus/machine-id",
                                                         "/etc/machine-id") if Path(p).exists()),
                   "")
    user = pwd.getpwuid(os.getuid()).pw_name
    return server.atom(f"_DBUS_SESSION_BUS_SELECTION_{user}_{machine}")


def bus_published_on(server):
    """Whether a session bus is published on the X server, as dbus-launch publishes one: a
    window owning the bus selection."""
    return server.connection.get_selection_owner(bus_selection(server)) != X.NONE


def publish_bus_address(server, value, kind="STRING", format=8):
    """Publishes value on the X server as dbus-launch publishes a bus address, or as any other
    client could: a window of the test's connection owns the bus selection and holds value in
    its address property, of the given type and format."""
    window = server.root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
    window.change_property(server.atom("_DBUS_SESSION_BUS_ADDRESS"), server.atom(kind), format,
                           value)
    window.set_selection_owner(bus_selection(server), X.CurrentTime)
    server.connection.sync()


def bus_reachable_by(program, server):
    """What would let the program reach a session bus, if anything."""
    reachable = []
    if "DBUS_SESSION_BUS_ADDRESS" in program.env:
        reachable.append("an address in its environment")
    if (program.runtime / "bus").exists():
        reachable.append("a user bus socket")
    if bus_published_on(server):
        reachable.append("a bus published on the X display")
    return reachable
