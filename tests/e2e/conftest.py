# SPDX-License-Identifier: MIT
"""Fixtures of the end-to-end suite, one for each resource. Each test owns what it starts: X
servers, openbox, D-Bus sessions, Wayland compositors and the program all carry the test's
token, and the test fails if any process carrying it is still alive once its fixtures have
stopped."""

import shutil
import tempfile
from pathlib import Path

import pytest

from harness.atspi import AccessibilityProbe
from harness.dbus import SessionBus
from harness.processes import Owner
from harness.program import App, Program
from harness.wayland import WaylandApp, Weston
from harness.x11 import Openbox, XServer
from layout import Layout


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="path of the built kreslitko")
    parser.addoption("--bus-race-preload", required=True,
                     help="path of the built RemoveRuntimeBusAfterLstat library")


@pytest.hookimpl(tryfirst=True)
def pytest_configure(config):
    """Unless --basetemp names one, the tests' scratch folders go in a folder of this run's
    own, removed when the run ends, rather than in pytest's, which keeps the last runs'. It is
    short, as the sockets made in it need."""
    if config.option.basetemp is None:
        config.option.basetemp = tempfile.mkdtemp(prefix="kreslitko-e2e-")
        config.add_cleanup(lambda: shutil.rmtree(config.option.basetemp, ignore_errors=True))


@pytest.fixture
def program_path(request):
    return Path(request.config.getoption("--program")).resolve()


@pytest.fixture
def bus_race_preload(request):
    return Path(request.config.getoption("--bus-race-preload")).resolve()


@pytest.fixture
def desktop_file():
    folder = Path(__file__).resolve().parents[2] / "ui" / "desktop"
    return next(folder.glob("*.desktop"))


@pytest.fixture
def owner(tmp_path):
    """The test's token and scratch folder; the folder goes with the test."""
    owner = Owner(tmp_path)
    yield owner
    failures = owner.close()
    shutil.rmtree(tmp_path, ignore_errors=True)
    if failures:
        pytest.fail("; ".join(failures), pytrace=False)


@pytest.fixture
def start_x(owner):
    """start_x(width=1024, height=768, dpi=96): a fresh X server, on which no D-Bus session is
    published."""
    return lambda **settings: XServer(owner, **settings)


@pytest.fixture
def start_openbox(owner):
    """start_openbox(server, rules=""): openbox managing the server, with application rules
    for the program's window."""
    return lambda server, rules="": Openbox(owner, server, rules)


@pytest.fixture
def session_bus(owner):
    return SessionBus(owner)


@pytest.fixture(params=["no bus reachable", "private session bus"])
def bus(request, owner):
    """Either a private session bus, or no bus at all: no address in the environment, a
    runtime folder of the fixture's without a bus socket, and a fresh X server on which no bus
    is published."""
    if request.param == "private session bus":
        return SessionBus(owner)
    return None


@pytest.fixture
def launch(owner, program_path):
    """launch(server, bus=None, home=None, prefix=(), **environment): the program on the
    server, once its window "Form1" is on the screen."""

    def start(server, bus=None, wait=True, **settings):
        program = Program(owner, program_path, display=server.name, bus=bus, **settings)
        # Under a wrapper (strace) the window belongs to the wrapper's child.
        app = App(owner, server, program,
                  window_pid=None if settings.get("prefix") else program.pid,
                  layout=Layout(server.dpi))
        if wait:
            app.wait_for_window()
        return app

    return start


@pytest.fixture
def app(start_x, launch, bus):
    """The program on a fresh 96 dpi X server without a window manager, with and without a
    session bus."""
    return launch(start_x(), bus=bus)


@pytest.fixture
def reader(start_x, start_openbox, launch, owner, session_bus):
    """The program under openbox with its accessibility bridge on, and a screen reader's view
    of it."""
    server = start_x()
    start_openbox(server)
    app = launch(server, bus=session_bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    return AccessibilityProbe(owner, session_bus, app)


@pytest.fixture
def start_weston(owner):
    """start_weston(scale=1, width=1024, height=768): a fresh headless weston."""
    return lambda **settings: Weston(owner, **settings)


@pytest.fixture
def launch_on_wayland(owner, program_path, session_bus):
    """launch_on_wayland(weston): the program on the compositor, inside a private session bus
    and with no X display, once its frame is on the screen."""
    return lambda weston: WaylandApp(owner, program_path, session_bus, weston)


@pytest.fixture
def wayland(start_weston, launch_on_wayland):
    """The program on a fresh weston of scale 1."""
    return launch_on_wayland(start_weston())
