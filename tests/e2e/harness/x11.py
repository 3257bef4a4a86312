# SPDX-License-Identifier: MIT
"""X servers of the test's own (Xvfb), real input events on them, and openbox."""

import contextlib
import os
import subprocess
import uuid
from pathlib import Path

from Xlib import X, display as xdisplay, error as xerror
from Xlib.protocol import event as xevent

from harness.pictures import Picture
from harness.processes import Owner, Resource, read_line, started, wait_for


class XServer(Resource):
    """A fresh Xvfb of the given screen size whose resources hold the given Xft.dpi."""

    def __init__(self, owner, width=1024, height=768, dpi=96):
        self.owner = owner
        self.width, self.height, self.dpi = width, height, dpi

    def take(self, stack):
        # Registered before the stop, so run after it.
        self.number = None
        stack.callback(self.remove_what_it_left)
        read_end, write_end = os.pipe()
        with os.fdopen(read_end, "rb") as pipe:
            # -noreset keeps the resources when the last client leaves.
            try:
                self.process = started(
                    stack, self.owner,
                    ["Xvfb", "-displayfd", str(write_end), "-noreset", "-nolisten", "tcp",
                     "-screen", "0", f"{self.width}x{self.height}x24"],
                    self.owner.environment(), "xvfb", pass_fds=(write_end,))
            finally:
                os.close(write_end)
            number = read_line(pipe, 10, "Xvfb to give its display")
        self.number = number
        self.name = f":{number}"
        subprocess.run(["xrdb", "-merge"], input=f"Xft.dpi: {self.dpi}\n".encode(),
                       env=self.owner.environment(DISPLAY=self.name), check=True, timeout=10)
        self.connection = xdisplay.Display(self.name)
        stack.callback(self.close_connection)
        self.root = self.connection.screen().root

    def close_connection(self):
        try:
            self.connection.close()
        except xerror.ConnectionClosedError:
            # The server ended first: nothing is left to close.
            pass

    def remove_what_it_left(self):
        """An Xvfb that had to be killed leaves its lock file and socket behind: they are
        removed, and reported."""
        if self.number is None:
            return
        lock = Path(f"/tmp/.X{self.number}-lock")
        try:
            left = int(lock.read_text().strip()) == self.process.pid
        except (OSError, ValueError):
            return
        if left:
            lock.unlink(missing_ok=True)
            Path(f"/tmp/.X11-unix/X{self.number}").unlink(missing_ok=True)
            raise AssertionError(f"Xvfb {self.name} left its lock file behind")

    def make_bare(self, timeout=10):
        """Waits until no client window is left, then puts the pointer back in the middle of
        the screen and, without a window manager, the focus back on the window under the
        pointer, as a fresh server has them."""
        wait_for(lambda: not self.viewable_clients(), timeout, f"{self.name} to be bare")
        self.root.warp_pointer(self.width // 2, self.height // 2)
        if not self.window_manager_running():
            self.connection.set_input_focus(X.PointerRoot, X.RevertToPointerRoot, X.CurrentTime)
        self.connection.sync()

    def window_manager_running(self):
        return bool(self.property(self.root, "_NET_SUPPORTING_WM_CHECK"))

    def viewable_clients(self):
        viewable = []
        for window in self.client_windows():
            try:
                if window.get_attributes().map_state == X.IsViewable:
                    viewable.append(window)
            except xerror.XError:
                # The window went away meanwhile.
                continue
        return viewable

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

    def keys_go_to(self, window):
        """Whether the keys typed now reach the window: it has the input focus, or the focus
        follows the pointer and the pointer is over it."""
        focus = self.connection.get_input_focus().focus
        if focus == X.PointerRoot:
            focus = self.root.query_pointer().child
        # The reply gives a window, or a number for none.
        return getattr(focus, "id", focus) in (window.id, self.frame(window).id)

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


class Openbox(Resource):
    """openbox with an rc file of the test's: rules for the program's window."""

    def __init__(self, owner, server, rules=""):
        self.owner, self.server, self.rules = owner, server, rules

    def take(self, stack):
        directory = self.owner.directory
        home = directory / "openbox-home"
        home.mkdir(exist_ok=True)
        rc = directory / "openbox-rc.xml"
        rc.write_text(OPENBOX_RC.format(rules=self.rules))
        server = self.server
        self.process = started(
            stack, self.owner, ["openbox", "--config-file", str(rc)],
            self.owner.environment(DISPLAY=server.name, HOME=home,
                                   XDG_CONFIG_HOME=home / ".config",
                                   XDG_CACHE_HOME=home / ".cache"),
            "openbox")
        wait_for(lambda: server.property(server.root, "_NET_SUPPORTING_WM_CHECK"), 10,
                 "openbox to manage the screen")


class SharedServers:
    """X servers that tests take in turn, one for each screen and window manager asked for,
    each with an owner of its own; all are stopped on leaving."""

    def __init__(self, directory, run_token):
        self.directory, self.run_token = Path(directory), run_token
        self.servers = {}
        self.stack = contextlib.ExitStack()

    def __enter__(self):
        return self

    def __exit__(self, *failure):
        return self.stack.__exit__(*failure)

    @contextlib.contextmanager
    def lend(self, width=1024, height=768, dpi=96, openbox=False):
        """A live server of those settings, bare of any client window, its pointer and focus as
        on a fresh server. If the server or its window manager ends during the test, the test
        fails and a fresh server takes the place of that one."""
        key = (width, height, dpi, openbox)
        if key not in self.servers:
            self.servers[key] = self.start(width, height, dpi, openbox)
        resources, undo = self.servers[key]
        server = resources[0]
        server.make_bare()
        try:
            yield server
        finally:
            ended = [p.process.args[0] for p in resources if p.process.poll() is not None]
            if ended:
                del self.servers[key]
                undo.close()
                raise AssertionError(f"on the shared X server {server.name}, "
                                     f"{' and '.join(ended)} ended during the test")

    def start(self, width, height, dpi, openbox):
        """The server and its window manager, if any, and what stops them."""
        owner = Owner(self.directory / f"x-{len(self.servers)}-{uuid.uuid4().hex[:6]}",
                      self.run_token)
        owner.directory.mkdir()
        undo = contextlib.ExitStack()
        self.stack.enter_context(undo)
        resources = [undo.enter_context(XServer(owner, width, height, dpi))]
        if openbox:
            resources.append(undo.enter_context(Openbox(owner, resources[0])))
        return resources, undo
