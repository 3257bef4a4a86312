# SPDX-License-Identifier: MIT
"""A screen reader's view of the program through AT-SPI. pyatspi connects to the accessibility
bus of its environment's session bus as it is imported, so the reading is done by
atspi_probe.py and atspi_picture.py, run as scripts in processes of their own against the
test's bus, and never imported here."""

import json
import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
PROBE = HERE / "atspi_probe.py"
PICTURE = HERE / "atspi_picture.py"


class AccessibilityProbe:
    """Runs the reader scripts against the test's bus and the named application; app is what
    the tests drive otherwise (keys, pixels)."""

    def __init__(self, owner, bus, app, application="kreslitko"):
        self.app = app
        self.application = application
        self.env = owner.environment(DBUS_SESSION_BUS_ADDRESS=bus.address,
                                     PYTHONDONTWRITEBYTECODE=1)

    def command(self, script, *arguments):
        """The command line of a reader script: its command, the application, the rest."""
        return [sys.executable, str(script), arguments[0], self.application, *arguments[1:]]

    def run(self, *arguments, script=PROBE):
        result = subprocess.run(self.command(script, *arguments), env=self.env,
                                capture_output=True, timeout=60)
        if result.returncode != 0:
            raise AssertionError(f"AT-SPI: {result.stderr.decode(errors='replace')}")
        return result.stdout.decode()

    def tree(self):
        return json.loads(self.run("tree"))

    def press(self, name):
        self.run("press", name)

    def extents(self):
        """{name: (x, y, width, height)} of the picture and the buttons within their window."""
        return {name: tuple(box) for name, box in json.loads(self.run("extents")).items()}

    def picture(self, *arguments):
        """atspi_picture.py's answer: what a reader finds of the picture."""
        return self.run(*arguments, script=PICTURE)
