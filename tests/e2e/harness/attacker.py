# SPDX-License-Identifier: MIT
"""Another local user attacking the test's user (uid 65534, which needs root): a folder of the
attacker's in the shared temporary folder, buses of the attacker's that take anyone's
connection, and a pause that holds the program between its check of a name and the next
look-up of that name, while the attacker acts."""

import contextlib
import os
import shutil
import sys
import tempfile
from pathlib import Path

import pytest

from harness.processes import Resource, started, wait_for

ATTACKER_UID = 65534
BUS = Path(__file__).resolve().parent / "attacker_bus.py"


def second_uid_or_skip():
    """Skips the test where no other user's processes can be started."""
    if os.geteuid() != 0:
        pytest.skip("another user's processes need root; run as root to attack")


class Attacker(Resource):
    """The attacker's folder, in the temporary folder every user may write to, removed at the
    end, and the attacker's processes, which carry the test's token."""

    def __init__(self, owner):
        self.owner = owner

    def take(self, stack):
        self.directory = Path(tempfile.mkdtemp(prefix="kreslitko-attacker-", dir="/tmp"))
        stack.callback(shutil.rmtree, self.directory, ignore_errors=True)
        # Its program is its own, read where the attacker can read it.
        self.program = self.directory / BUS.name
        shutil.copy(BUS, self.program)
        os.chown(self.directory, ATTACKER_UID, ATTACKER_UID)
        # Its processes end before its folder goes.
        self.processes = stack.enter_context(contextlib.ExitStack())

    def bus(self, address, guid, answer):
        """A bus of the attacker's at address, presenting guid, whose org.a11y.Bus answers
        GetAddress with answer; a log of who came is in its log."""
        process = started(self.processes, self.owner,
                          [sys.executable, str(self.program), address, guid, answer],
                          self.owner.environment(HOME=self.directory), "attacker-bus",
                          cwd=self.directory, user=ATTACKER_UID, group=ATTACKER_UID,
                          extra_groups=[])
        wait_for(lambda: "ready" in process.log.read_text() or process.poll() is not None, 10,
                 "the attacker's bus")
        assert process.poll() is None, process.log.read_text()
        return process

    def repoint(self, link, target):
        """Makes link name target, in one step, as the attacker can in a folder of its own."""
        new = link.with_name(link.name + ".new")
        new.symlink_to(target)
        os.replace(new, link)


def clients_of(bus):
    """How many connections the attacker's bus has taken."""
    return bus.log.read_text().split().count("connected")


class Pause:
    """Preloaded into the program, holds it once: before its second connection to socket, or
    before its second request for the X property, whichever is given."""

    def __init__(self, owner, preload, socket=None, property=None):
        self.folder = owner.directory / "pause"
        self.folder.mkdir()
        asan = os.environ.get("ASAN_OPTIONS", "")
        self.environment = {
            "LD_PRELOAD": str(preload),
            # The sanitizers' runtime then comes after the preloaded library.
            "ASAN_OPTIONS": f"{asan}:verify_asan_link_order=0".lstrip(":"),
            "KRESLITKO_HOLD_FOLDER": str(self.folder),
            "KRESLITKO_HOLD_SOCKET": str(socket) if socket else None,
            "KRESLITKO_HOLD_PROPERTY": property,
        }

    def wait(self, app):
        """Waits until the program is held, or has shown its window without being held, and
        tells which."""
        wait_for(lambda: (self.folder / "held").exists()
                 or app.server.windows_named("Form1", pid=app.program.pid), 20,
                 "the program to be held or to show its window")
        return (self.folder / "held").exists()

    def release(self):
        (self.folder / "go").touch()
