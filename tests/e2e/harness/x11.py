# SPDX-License-Identifier: MIT
"""X servers of the test's own (Xvfb), real input events on them, and openbox."""

import os
import subprocess

from Xlib import X, display as xdisplay
from Xlib.protocol import event as xevent

from harness.pictures import Picture
from harness.processes import read_line, stop_process, wait_for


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
