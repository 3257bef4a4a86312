# SPDX-License-Identifier: MIT
"""Fixtures of the end-to-end suite. Each test owns what it starts: X servers, openbox, D-Bus
sessions, Wayland compositors and the program all carry the test's token, and the test fails
if any process carrying it is still alive once its fixtures have stopped."""

import shutil
import tempfile
from pathlib import Path

import pytest

import harness
from harness import Openbox, Owner, Program, SessionBus, XServer


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="path of the built kreslitko")


@pytest.fixture
def program_path(request):
    return Path(request.config.getoption("--program")).resolve()


@pytest.fixture
def desktop_file():
    folder = Path(__file__).resolve().parents[2] / "ui" / "desktop"
    return next(folder.glob("*.desktop"))


@pytest.fixture
def owner():
    """The test's token and scratch folder; the folder goes with the test."""
    folder = Path(tempfile.mkdtemp(prefix="kreslitko-e2e-"))
    owner = Owner(folder)
    yield owner
    failures = owner.close()
    shutil.rmtree(folder, ignore_errors=True)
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
        app = harness.App(owner, server, program,
                          window_pid=None if settings.get("prefix") else program.pid)
        if wait:
            app.wait_for_window()
        return app

    return start


@pytest.fixture
def app(start_x, launch, bus):
    """The program on a fresh 96 dpi X server without a window manager, with and without a
    session bus."""
    return launch(start_x(), bus=bus)
