# SPDX-License-Identifier: MIT
"""A screen reader finds the program in every ordinary session: the program is listed on the
AT-SPI desktop of at-spi's own accessibility bus and its buttons work through it, whether the
bus is published on the X root window or only known to the session bus, on Wayland, without a
session bus, when the accessibility bus starts only after the program, and when the screen
reader is switched on only after the program started. Qt's own bridge is held to what it
does with a bus it is given outright, which is why the program catches it up."""

import subprocess

import pytest

from harness.atspi import AccessibilityProbe
from harness.atspi_bus import start_accessibility_bus, switch_screen_reader_on, x11_desktop
from harness.dbus import SessionBus
from harness.picture_texts import picture_text
from harness.processes import wait_for
from harness.wayland import Weston

pytestmark = pytest.mark.atspi


def heard(owner, bus, app):
    """The program is on the AT-SPI desktop, and "Sinus" pressed through it draws the sine
    curve, as the picture's description then says. app: the program's window, or None where
    the test has none to drive."""
    probe = AccessibilityProbe(owner, bus, app)
    assert probe.run("count") == "1\n"
    probe.press("Sinus")
    wait_for(lambda: picture_description(probe.tree()) == picture_text("black curve"), 10,
             "the picture to describe the sine curve drawn through AT-SPI")


def picture_description(tree):
    if tree["role"] == "ROLE_IMAGE":
        return tree["description"]
    return "".join(picture_description(child) for child in tree["children"])


def x11_session(start_x, start_openbox, launch, owner, hold, *, root_window, session_bus=True,
                reader_on=True, **environment):
    """An X11 desktop with a window manager, at-spi's accessibility bus started in its session
    bus, published on the root window or not; the program in that session, or given no session
    bus at all. Returns the reader's session bus and the program."""
    server, bus, address = x11_desktop(start_x, start_openbox, hold, owner, root_window)
    if reader_on:
        switch_screen_reader_on(bus, owner.environment())
    if environment.get("AT_SPI_BUS_ADDRESS") == "the accessibility bus":
        environment["AT_SPI_BUS_ADDRESS"] = address
    app = launch(server, bus=bus if session_bus else None, **environment)
    return bus, app


SESSIONS = {
    "X11, the bus on the root window": dict(root_window=True),
    "X11, the bus known only to the session bus": dict(root_window=False),
    "X11 without a session bus, the bus on the root window": dict(root_window=True,
                                                                  session_bus=False),
    "no session bus, the user's AT_SPI_BUS_ADDRESS": dict(
        root_window=False, session_bus=False, AT_SPI_BUS_ADDRESS="the accessibility bus"),
    "X11, the bus on the root window, the user's AT_SPI_BUS_ADDRESS": dict(
        root_window=True, AT_SPI_BUS_ADDRESS="the accessibility bus"),
}


@pytest.mark.x11
@pytest.mark.parametrize("session", SESSIONS)
def test_in_an_x11_session_a_screen_reader_finds_the_program(start_x, start_openbox, launch,
                                                             owner, hold, session):
    bus, app = x11_session(start_x, start_openbox, launch, owner, hold, **SESSIONS[session])
    heard(owner, bus, app)


@pytest.mark.x11
def test_a_reader_switched_on_after_the_start_finds_the_program_on_an_x11_desktop(
        start_x, start_openbox, launch, owner, hold):
    """at-spi's launcher publishes its bus on the root window at every X11 login, and the
    program serves that bus whether or not a reader is on yet."""
    bus, app = x11_session(start_x, start_openbox, launch, owner, hold, root_window=True,
                           reader_on=False)
    switch_screen_reader_on(bus, owner.environment())
    heard(owner, bus, app)


@pytest.mark.x11
def test_a_reader_switched_on_after_the_start_finds_the_program_through_the_session_bus(
        start_x, start_openbox, launch, owner, hold):
    bus, app = x11_session(start_x, start_openbox, launch, owner, hold, root_window=False,
                           reader_on=False)
    switch_screen_reader_on(bus, owner.environment())
    heard(owner, bus, app)


@pytest.mark.x11
def test_an_accessibility_bus_started_after_the_program_finds_it(shared_x, launch, owner,
                                                                 session_bus):
    """A reader that starts later starts the accessibility bus as it switches itself on."""
    app = launch(shared_x(openbox=True), bus=session_bus)
    switch_screen_reader_on(session_bus, owner.environment())
    heard(owner, session_bus, app)


@pytest.mark.wayland
def test_on_wayland_a_screen_reader_finds_the_program(start_program, owner, hold, session_bus):
    weston = hold(Weston(owner))
    env = owner.environment()
    start_accessibility_bus(session_bus, env)
    switch_screen_reader_on(session_bus, env)
    start_program(bus=session_bus, runtime=weston.runtime, WAYLAND_DISPLAY=weston.socket)
    heard(owner, session_bus, None)


def bridge_probe(probe, owner, server, bus, plain, **environment):
    result = subprocess.run(
        [str(probe), *(["--plain"] if plain else [])],
        env=owner.environment(DISPLAY=server.name, QT_QPA_PLATFORM="xcb",
                              DBUS_SESSION_BUS_ADDRESS=bus.address,
                              XDG_RUNTIME_DIR=owner.directory, **environment),
        capture_output=True, timeout=60)
    assert result.returncode == 0, result.stderr.decode(errors="replace")
    return dict(line.split() for line in result.stdout.decode().splitlines())


# Where Qt's bridge is given its bus outright. Qt 6.4 hears that it is enabled before it listens
# and never serves the bus unless it is caught up; Qt 6.8 tells itself a turn of the event loop
# later and serves it unaided. Should an update of Qt change either, this fails: the catch-up is
# then to be looked at again.
GIVEN_OUTRIGHT = ["AT_SPI_BUS_ADDRESS", "the root window's AT_SPI_BUS"]


@pytest.mark.x11
@pytest.mark.parametrize("given", GIVEN_OUTRIGHT)
def test_qt_misses_a_bus_given_outright_only_where_it_is_caught_up(
        start_x, owner, hold, bridge_probe_path, qt_version, given):
    server = start_x()
    bus = hold(SessionBus(owner))
    accessibility = hold(SessionBus(owner, name="accessibility-bus"))
    environment = {}
    if given == "AT_SPI_BUS_ADDRESS":
        environment["AT_SPI_BUS_ADDRESS"] = accessibility.address
    else:
        server.root.change_property(server.atom("AT_SPI_BUS"), server.atom("STRING"), 8,
                                    accessibility.address.encode())
        server.connection.sync()
    missed = qt_version < (6, 5)
    plain = bridge_probe(bridge_probe_path, owner, server, bus, plain=True, **environment)
    assert plain["serving"] == ("no" if missed else "yes")
    caught = bridge_probe(bridge_probe_path, owner, server, bus, plain=False, **environment)
    assert caught["serving"] == "yes"
    if missed:
        assert caught["caught-up"] == "yes"
