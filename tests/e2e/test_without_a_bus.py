# SPDX-License-Identifier: MIT
"""Where no session bus is reachable (no address, no user bus socket, none published on the X
display), the program runs without one: it launches none, stores nothing, leaves nothing."""

import re

import pytest

from harness.dbus import bus_reachable_by
from harness.program import FONTCONFIG_OWN, files_under
from layout import BLACK, PLOT_POINTS

pytestmark = pytest.mark.x11

HOMES = ["empty home", "missing home"]


@pytest.fixture(params=HOMES)
def home(request, owner):
    """An empty home of the test's, or a HOME that names no existing folder."""
    if request.param == "missing home":
        return owner.directory / "no-such-home"
    folder = owner.directory / "empty-home"
    folder.mkdir()
    return folder


def run_a_session(app):
    """A few commands and a close; no bus is reachable before, during or after."""
    assert bus_reachable_by(app.program, app.server) == []
    app.key("Return")
    app.wait_for_colours(PLOT_POINTS, [BLACK] * len(PLOT_POINTS))
    app.click("UvodPokus")
    app.click("Smazat")
    app.close()
    status = app.program.wait(10)
    assert bus_reachable_by(app.program, app.server) == []
    return status


def test_without_a_bus_no_bus_is_launched(shared_x, launch, owner, home):
    trace_file = owner.directory / "execs"
    app = launch(shared_x(), home=home, ASAN_OPTIONS="detect_leaks=0",
                 prefix=["strace", "-f", "-q", "-e", "trace=execve", "-o", str(trace_file)])
    assert run_a_session(app) == 0
    programs = re.findall(r'execve\("([^"]+)"', trace_file.read_text())
    assert [p for p in programs if "dbus" in p] == []


def test_without_a_bus_the_home_stays_as_it_was(shared_x, launch, home):
    app = launch(shared_x(), home=home)
    assert run_a_session(app) == 0
    written = files_under(home, FONTCONFIG_OWN) or set()
    if (home / ".cache/fontconfig").exists():
        written.discard(".cache")
    assert written == set()


def test_without_a_bus_nothing_outlives_the_program(shared_x, launch, home):
    app = launch(shared_x(), home=home)
    assert run_a_session(app) == 0
    assert app.program.leftovers() == []
