# SPDX-License-Identifier: MIT
"""The program's own search for a running session bus, where no address is in its environment
and no user bus socket is in its runtime folder: on the X display it takes only what
dbus-launch publishes there, its runtime bus counts only as libdbus counts it, and a display
that never answers does not hold up its start."""

import socket
import uuid

import pytest

from harness.dbus import SessionBus, bus_clients, dbus_launch_form, publish_bus_address
from harness.processes import wait_for
from harness.program import files_under

pytestmark = pytest.mark.x11


def silent_tcp_port(hold):
    listener = hold(socket.socket())
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)
    return listener.getsockname()[1]


# What another client of the display publishes: the value (from the test's private bus and
# a scratch folder), its type and format, and whether the program is to use that bus.
PUBLISHED = {
    "as dbus-launch does": (lambda bus, folder, port: dbus_launch_form(bus), "STRING", True),
    "another type": (lambda bus, folder, port: dbus_launch_form(bus), "UTF8_STRING", False),
    "longer than libdbus reads": (
        lambda bus, folder, port: dbus_launch_form(bus) + ";" + "unix:path=/" + "a" * 5000,
        "STRING", False),
    "unixexec": (lambda bus, folder, port:
                 f"unixexec:path=/usr/bin/touch,argv0=touch,argv1={folder}/ran", "STRING", False),
    "autolaunch": (lambda bus, folder, port: "autolaunch:", "STRING", False),
    "tcp to a silent port": (lambda bus, folder, port: f"tcp:host=127.0.0.1,port={port}",
                             "STRING", False),
}


@pytest.mark.parametrize("case", PUBLISHED)
def test_only_what_dbus_launch_publishes_is_taken_from_the_display(start_x, launch, owner, hold,
                                                                   case):
    make_value, kind, used = PUBLISHED[case]
    server = start_x()
    bus = hold(SessionBus(owner))
    folder = owner.directory / "scratch"
    folder.mkdir()
    publish_bus_address(server, make_value(bus, folder, silent_tcp_port(hold)).encode(), kind)
    app = launch(server, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    env = owner.environment()
    if used:
        wait_for(lambda: app.program.pid in bus_clients(bus, env), 10, "the program on the bus")
    else:
        assert app.program.pid not in bus_clients(bus, env)
    assert not (folder / "ran").exists()
    assert not (app.program.home / ".dbus").exists()
    app.close()
    assert app.program.wait(10) == 0
    assert app.program.leftovers() == []


@pytest.mark.parametrize("target", ["a live socket", "nothing"])
def test_a_symlinked_runtime_bus_counts_as_none(shared_x, launch, owner, hold, target):
    """libdbus takes only a socket itself there; with a link it would autolaunch a bus."""
    runtime = owner.directory / "runtime"
    runtime.mkdir(mode=0o700)
    socket_path = owner.directory / "elsewhere"
    if target == "a live socket":
        listener = hold(socket.socket(socket.AF_UNIX))
        listener.bind(str(socket_path))
        listener.listen(1)
    (runtime / "bus").symlink_to(socket_path)
    app = launch(shared_x(), runtime=runtime)
    app.close()
    assert app.program.wait(10) == 0
    assert app.program.leftovers() == []
    assert files_under(app.program.home / ".dbus") is None


def silent_display(hold):
    """A display number whose socket accepts connections and never answers: what a hung X
    server looks like to a client."""
    for _ in range(20):
        number = 7000 + uuid.uuid4().int % 2000
        listener = socket.socket(socket.AF_UNIX)
        try:
            # The abstract socket, which libxcb tries first; no file is made.
            listener.bind(f"\0/tmp/.X11-unix/X{number}")
        except OSError:
            listener.close()
            continue
        hold(listener).listen(8)
        return f":{number}"
    raise AssertionError("no free display number")


def test_a_display_that_never_answers_does_not_hold_up_an_offscreen_start(start_program, hold):
    # Qt names each plugin it loads, the platform's among them, once the bus is settled.
    program = start_program(display=silent_display(hold), platform="offscreen",
                            QT_DEBUG_PLUGINS=1)
    wait_for(lambda: "offscreen" in program.output() or program.process.poll() is not None, 10,
             "the offscreen platform to load")
    assert program.process.poll() is None, program.output()
