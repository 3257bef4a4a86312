# SPDX-License-Identifier: MIT
"""at-spi's own accessibility bus, started inside a test's session bus as a desktop starts it:
by asking the session bus for org.a11y.Bus, which activates at-spi's bus launcher. Given an X
display in its activation environment, the launcher publishes the bus on the root window
(AT_SPI_BUS), as at every X11 login. Its org.a11y.Status is what a screen reader switches on."""

import re
import subprocess

from harness.dbus import SessionBus
from harness.processes import wait_for


def call(bus, env, destination, path, method, *arguments):
    result = subprocess.run(
        ["dbus-send", f"--bus={bus.address}", "--print-reply", f"--dest={destination}", path,
         method, *arguments], env=env, capture_output=True, timeout=20)
    if result.returncode != 0:
        raise AssertionError(f"{method}: {result.stderr.decode(errors='replace')}")
    return result.stdout.decode()


def start_accessibility_bus(bus, env, display=None):
    """Activates at-spi's launcher under bus, with the X display in its environment or none,
    and returns the accessibility bus's address."""
    if display is not None:
        call(bus, env, "org.freedesktop.DBus", "/org/freedesktop/DBus",
             "org.freedesktop.DBus.UpdateActivationEnvironment",
             f"dict:string:string:DISPLAY,{display}")
    reply = call(bus, env, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
    return re.search(r'string "([^"]*)"', reply).group(1)


def switch_screen_reader_on(bus, env):
    """What a screen reader does as it starts: the status says it is on. It starts the
    accessibility bus where that is not running yet."""
    call(bus, env, "org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
         "string:org.a11y.Status", "string:ScreenReaderEnabled", "variant:boolean:true")


def wait_for_root_window_bus(server, address, timeout=10):
    wait_for(lambda: server.text_property(server.root, "AT_SPI_BUS") == address, timeout,
             "at-spi's launcher to publish the accessibility bus on the root window")


def x11_desktop(start_x, start_openbox, hold, owner, root_window=True):
    """A fresh X server under openbox with a session bus in which at-spi's accessibility bus
    runs, published on the root window as at an X11 login, or not. Returns the server, the
    session bus and the accessibility bus's address."""
    server = start_x()
    start_openbox(server)
    bus = hold(SessionBus(owner))
    address = start_accessibility_bus(bus, owner.environment(),
                                      display=server.name if root_window else None)
    if root_window:
        wait_for_root_window_bus(server, address)
    return server, bus, address
