# SPDX-License-Identifier: MIT
"""The harness itself, in a run of the suite's fixtures of its own: what a failing test took,
and what a start that fails half-way took, is let go; a shared X server that ends during a test
fails that test and is replaced."""

import json
import subprocess
import sys
from pathlib import Path

import pytest

pytestmark = pytest.mark.x11

HERE = Path(__file__).resolve().parent

FAILING_TESTS = '''
import json
import subprocess
from pathlib import Path

from harness.processes import Resource, started

TAKEN = Path({taken!r})


def note(*processes, folder):
    TAKEN.write_text(json.dumps({{"pids": [p.pid for p in processes], "folder": str(folder)}}))


def test_failing_with_everything_taken(start_x, start_openbox, shared_x, session_bus, launch,
                                       owner):
    server = start_x()
    window_manager = start_openbox(server)
    app = launch(server, bus=session_bus)
    shared = launch(shared_x())
    note(server.process, window_manager.process, session_bus.process, app.program.process,
         shared.program.process, folder=owner.directory)
    assert False, "failing on purpose"


class HalfStarted(Resource):
    def __init__(self, owner):
        self.owner = owner

    def take(self, stack):
        process = started(stack, self.owner, ["sleep", "600"], self.owner.environment(),
                          "sleep")
        TAKEN.with_suffix(".half").write_text(str(process.pid))
        raise RuntimeError("failing on purpose half-way")


def test_start_failing_half_way(hold, owner):
    hold(HalfStarted(owner))


def test_ending_the_shared_server(shared_x):
    server = shared_x()
    TAKEN.with_suffix(".shared").write_text(str(server.process.pid))
    server.process.kill()
    server.process.wait()


def test_a_fresh_shared_server_after_that(shared_x, launch):
    launch(shared_x())
'''


# What pytest reports of each of them: the shared server's end fails its test at teardown, and
# the next test is lent a fresh one.
EXPECTED = {
    ("FAILED", "test_failing.py::test_failing_with_everything_taken"),
    ("FAILED", "test_failing.py::test_start_failing_half_way"),
    ("PASSED", "test_failing.py::test_ending_the_shared_server"),
    ("ERROR", "test_failing.py::test_ending_the_shared_server"),
    ("PASSED", "test_failing.py::test_a_fresh_shared_server_after_that"),
}


def alive(pid):
    try:
        state = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()[0]
    except OSError:
        return False
    return state != "Z"


def test_failures_leave_nothing_and_a_shared_server_that_ends_is_replaced(owner, program_path,
                                                                          bus_race_preload,
                                                                          bridge_probe_path,
                                                                          qt_version):
    folder = owner.directory / "inner"
    folder.mkdir()
    taken = folder / "taken.json"
    (folder / "test_failing.py").write_text(FAILING_TESTS.format(taken=str(taken)))
    result = subprocess.run(
        [sys.executable, "-m", "pytest", "-p", "no:cacheprovider", "-p", "conftest", "-q", "-rA",
         "-o", "addopts=", f"--rootdir={folder}", str(folder), f"--program={program_path}",
         f"--bus-race-preload={bus_race_preload}", f"--bridge-probe={bridge_probe_path}",
         f"--qt-version={'.'.join(map(str, qt_version))}"],
        env=owner.environment(PYTHONPATH=HERE, PYTHONDONTWRITEBYTECODE=1), cwd=folder,
        capture_output=True, text=True, timeout=120)
    outcomes = {tuple(line.split(" - ")[0].split(" ", 1)) for line in result.stdout.splitlines()
                if line.startswith(("PASSED ", "FAILED ", "ERROR "))}
    # Any leftover would add an error at a teardown.
    assert outcomes == EXPECTED, result.stdout + result.stderr
    record = json.loads(taken.read_text())
    pids = [*record["pids"], int(taken.with_suffix(".half").read_text())]
    assert [pid for pid in pids if alive(pid)] == []
    assert not Path(record["folder"]).exists()
