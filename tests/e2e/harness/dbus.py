# SPDX-License-Identifier: MIT
"""Private D-Bus session buses, and a bus as dbus-launch publishes it on an X display."""

import os
import pwd
import re
import subprocess
from pathlib import Path

from Xlib import X

from harness.processes import Resource, read_line, started


class SessionBus(Resource):
    """A private D-Bus session bus, started and stopped here, listening where dbus-daemon
    chooses, on the given socket file, or on the given name in the abstract namespace. Services
    that it activates, such as the accessibility bus, run under it and end with it."""

    def __init__(self, owner, socket=None, name="dbus-daemon", abstract=None):
        self.owner, self.socket, self.name, self.abstract = owner, socket, name, abstract

    def take(self, stack):
        home = self.owner.directory / f"{self.name}-home"
        home.mkdir(exist_ok=True)
        runtime = self.owner.directory / f"{self.name}-runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        listen = ([f"--address=unix:path={self.socket}"] if self.socket else
                  [f"--address=unix:abstract={self.abstract}"] if self.abstract else [])
        self.process = started(
            stack, self.owner,
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1", *listen],
            self.owner.environment(HOME=home, XDG_RUNTIME_DIR=runtime), self.name,
            stdout=subprocess.PIPE)
        stack.callback(self.process.stdout.close)
        self.address = read_line(self.process.stdout, 10, "the session bus's address")


def bus_selection(server):
    """The selection that dbus-launch owns on the X server, named after the user and the
    machine."""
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


def bus_clients(bus, env):
    """The process ids of the bus's connections."""
    def call(method, *arguments):
        return subprocess.run(
            ["dbus-send", f"--bus={bus.address}", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", f"org.freedesktop.DBus.{method}", *arguments],
            env=env, capture_output=True, timeout=10).stdout.decode()

    pids = set()
    for name in re.findall(r'string "(:[0-9.]+)"', call("ListNames")):
        found = re.search(r"uint32 (\d+)", call("GetConnectionUnixProcessID", f"string:{name}"))
        if found:
            pids.add(int(found.group(1)))
    return pids


def dbus_launch_form(bus):
    """The bus's address as dbus-launch publishes it: the socket and the guid only."""
    socket_part = re.search(r"(path|abstract)=[^,;]+", bus.address).group(0)
    guid = re.search(r"guid=[0-9a-f]{32}", bus.address).group(0)
    return f"unix:{socket_part},{guid}"
