# SPDX-License-Identifier: MIT
"""Fixtures of the end-to-end suite, one for each resource, each letting go of what it took
when its test ends, whether the test passed or not. Each test owns what it starts: D-Bus
sessions, Wayland compositors, openbox, X servers of its own and the program all carry the
test's token, and the test fails if any process carrying it is still alive once its fixtures
have stopped. Tests that only open a fresh program and read it share X servers, which carry
a token of their own; the run fails if anything it started outlives it."""

import contextlib
import os
import shutil
import tempfile
import uuid
from pathlib import Path

import pytest

from harness.atspi import AccessibilityProbe
from harness.dbus import SessionBus
from harness import processes
from harness.processes import RUN_TOKEN_VARIABLE, Owner, survivors
from harness.program import App, Program
from harness.wayland import WaylandApp, Weston
from harness.x11 import Openbox, SharedServers, XServer
from layout import Layout


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="path of the built kreslitko")
    parser.addoption("--bus-race-preload", required=True,
                     help="path of the built RemoveRuntimeBusAfterLstat library")
    parser.addoption("--program-runner", default="",
                     help="what runs the program, such as an emulator: a command and its options")
    parser.addoption("--wait-factor", type=float, default=1,
                     help="multiplies every bound on a wait, for a program that runs slower")
    parser.addoption("--bridge-probe", help="path of the built AccessibilityBridgeProbe")
    parser.addoption("--qt-version", help="the version of Qt the program uses")
    parser.addoption("--hold-preload",
                     help="path of the built HoldBetweenCheckAndUse library; without it the "
                          "attacks that need it are skipped")


RUN_FOLDER_PREFIX = "kreslitko-e2e-"
RUN_RECORD = "run"


def process_identity(pid):
    """A process's id and start time, which together name it even once the id is reused; None
    for a process that is gone."""
    try:
        start = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[19]
    except (OSError, IndexError):
        return None
    return f"{pid} {start}"


def remove_folders_of_killed_runs():
    """A run that was killed (by CTest's timeout, say) could not remove its folder: the folders
    whose record names a process that is gone are removed. Those without a record are another
    suite's."""
    for folder in Path(tempfile.gettempdir()).glob(RUN_FOLDER_PREFIX + "*"):
        try:
            pid, start = (folder / RUN_RECORD).read_text().split()
        except (OSError, ValueError):
            continue
        if process_identity(int(pid)) != f"{pid} {start}":
            shutil.rmtree(folder, ignore_errors=True)


@pytest.hookimpl(tryfirst=True)
def pytest_configure(config):
    """Every wait's bound takes the run's factor. Unless --basetemp names one, the tests'
    scratch folders go in a folder of this run's own, removed when the run ends, rather than in
    pytest's, which keeps the last runs'. It is short, as the sockets made in it need."""
    processes.wait_factor = config.getoption("--wait-factor", default=1)
    if config.option.basetemp is None:
        remove_folders_of_killed_runs()
        folder = Path(tempfile.mkdtemp(prefix=RUN_FOLDER_PREFIX))
        config.add_cleanup(lambda: shutil.rmtree(folder, ignore_errors=True))
        (folder / RUN_RECORD).write_text(process_identity(os.getpid()))
        # pytest empties the folder it is given: the record stays beside it.
        config.option.basetemp = folder / "t"


@pytest.fixture(scope="session", autouse=True)
def run_token():
    """The token of every process of the run; none may be alive once the run's fixtures have
    all stopped."""
    token = uuid.uuid4().hex
    yield token
    left = survivors(token, RUN_TOKEN_VARIABLE)
    if left:
        pytest.fail("left running after the run: " + ", ".join(left), pytrace=False)


@pytest.fixture(scope="session")
def program_path(request):
    return Path(request.config.getoption("--program")).resolve()


@pytest.fixture(scope="session")
def bus_race_preload(request):
    return Path(request.config.getoption("--bus-race-preload")).resolve()


@pytest.fixture(scope="session")
def bridge_probe_path(request):
    return Path(required_option(request, "--bridge-probe")).resolve()


@pytest.fixture(scope="session")
def qt_version(request):
    """The Qt release the program was built with, as a tuple of numbers: (6, 4, 2)."""
    return tuple(int(part) for part in required_option(request, "--qt-version").split("."))


def required_option(request, name):
    """An option that only some tests need, which a slice of the suite may go without."""
    value = request.config.getoption(name)
    if value is None:
        pytest.fail(f"{name} is needed by this test", pytrace=False)
    return value


@pytest.fixture(scope="session")
def hold_preload(request):
    path = request.config.getoption("--hold-preload")
    if path is None:
        pytest.skip("no --hold-preload given")
    return Path(path).resolve()


@pytest.fixture(scope="session")
def desktop_file():
    folder = Path(__file__).resolve().parents[2] / "ui" / "desktop"
    return next(folder.glob("*.desktop"))


@pytest.fixture
def owner(tmp_path, run_token):
    """The test's token and scratch folder; the folder goes with the test. Set up before the
    test's other fixtures, it is torn down after them, and then finds what outlived them."""
    owner = Owner(tmp_path, run_token)
    yield owner
    left = owner.leftovers()
    shutil.rmtree(tmp_path, ignore_errors=True)
    if left:
        pytest.fail("left running after the test: " + ", ".join(left), pytrace=False)


@pytest.fixture(scope="session")
def program_runner(request):
    return tuple(request.config.getoption("--program-runner").split())


@pytest.fixture
def hold(owner):
    """hold(resource): enters the resource for the rest of the test, and returns it. The test's
    resources are let go in the reverse order of their taking: the program before the bus and
    the X server it uses."""
    with contextlib.ExitStack() as stack:
        yield stack.enter_context


@pytest.fixture
def start_x(owner, hold):
    """start_x(width=1024, height=768, dpi=96): a fresh X server of the test's own, on which no
    D-Bus session is published."""
    return lambda **settings: hold(XServer(owner, **settings))


@pytest.fixture(scope="session")
def shared_servers(tmp_path_factory, run_token):
    with SharedServers(tmp_path_factory.mktemp("shared"), run_token) as servers:
        yield servers


@pytest.fixture
def shared_x(shared_servers, hold):
    """shared_x(width=1024, height=768, dpi=96, openbox=False): an X server that tests take in
    turn, bare of any window, for a test that opens a fresh program and reads it but changes
    nothing else on the server. No D-Bus session is published on it."""
    return lambda **settings: hold(shared_servers.lend(**settings))


@pytest.fixture
def start_openbox(owner, hold):
    """start_openbox(server, rules=""): openbox managing the server, with application rules
    for the program's window."""
    return lambda server, rules="": hold(Openbox(owner, server, rules))


@pytest.fixture
def session_bus(owner, hold):
    return hold(SessionBus(owner))


@pytest.fixture(params=["no bus reachable", "private session bus"])
def bus(request, owner, hold):
    """Either a private session bus, or no bus at all: no address in the environment, a
    runtime folder of the fixture's without a bus socket, and an X server on which no bus is
    published."""
    return hold(SessionBus(owner)) if request.param == "private session bus" else None


@pytest.fixture
def start_program(owner, program_path, program_runner, hold):
    """start_program(home=None, display=None, bus=None, prefix=(), runtime=None, platform=None,
    **environment): the program, stopped when the test ends."""
    return lambda **settings: hold(Program(owner, program_path, runner=program_runner, **settings))


@pytest.fixture
def launch(owner, start_program):
    """launch(server, bus=None, wait=True, home=None, prefix=(), **environment): the program on
    the server, once its window "Form1" is on the screen and steady."""

    def start(server, bus=None, wait=True, **settings):
        program = start_program(display=server.name, bus=bus, **settings)
        # Under a wrapper (strace) the window belongs to the wrapper's child.
        app = App(owner, server, program,
                  window_pid=None if settings.get("prefix") else program.pid,
                  layout=Layout(server.dpi))
        if wait:
            app.wait_for_window()
        return app

    return start


@pytest.fixture
def app(shared_x, launch, bus):
    """The program on a 96 dpi X server without a window manager, with and without a session
    bus."""
    return launch(shared_x(), bus=bus)


@pytest.fixture
def reader(shared_x, launch, owner, session_bus):
    """The program under openbox with its accessibility bridge on, and a screen reader's view
    of it."""
    app = launch(shared_x(openbox=True), bus=session_bus, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    return AccessibilityProbe(owner, session_bus, app)


@pytest.fixture
def start_weston(owner, hold):
    """start_weston(scale=1, width=1024, height=768): a fresh headless weston."""
    return lambda **settings: hold(Weston(owner, **settings))


@pytest.fixture
def launch_on_wayland(owner, start_program, session_bus):
    """launch_on_wayland(weston): the program on the compositor, inside a private session bus
    and with no X display, once its frame is on the screen."""
    return lambda weston: WaylandApp(owner, start_program, session_bus, weston)


@pytest.fixture
def wayland(start_weston, launch_on_wayland):
    """The program on a fresh weston of scale 1."""
    return launch_on_wayland(start_weston())
