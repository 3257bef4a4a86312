#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs one of this project's Windows programs under Wine, in a copy of a prepared prefix and
on an X server of its own under openbox, and exits with its status; everything it started is stopped. With
--make-template, makes the prepared prefix instead. CTest's emulator for the Windows build."""

import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import uuid
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "e2e"))

from harness.processes import Owner  # noqa: E402
from harness.wine import WinePrefix, make_prefix, windows_path  # noqa: E402
from harness.x11 import Openbox, XServer  # noqa: E402

# What the test's own settings may pass to the program.
PASSED_PREFIXES = ("QT_", "KRESLITKO_", "GTEST_")
# Set for Qt's test programs, whose log never reaches a redirected stdout under Wine: it goes
# to a file instead, printed once the program has ended.
QTEST_LOG_VARIABLE = "KRESLITKO_QTEST_LOG"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--template", type=Path, required=True)
    parser.add_argument("--make-template", action="store_true")
    parser.add_argument("--dll-folder", action="append", default=[])
    parser.add_argument("--timeout", type=float, default=240)
    parser.add_argument("program", nargs="?")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    folder = Path(tempfile.mkdtemp(prefix="kreslitko-wine-"))
    owner = Owner(folder, uuid.uuid4().hex)
    try:
        with contextlib.ExitStack() as stack:
            if options.make_template:
                shutil.rmtree(options.template, ignore_errors=True)
                make_prefix(owner, options.template)
                status = 0
            else:
                status = run(stack, owner, options, folder)
        left = owner.leftovers()
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if left:
        print("run_under_wine: left running: " + ", ".join(left), file=sys.stderr)
        return 1
    return status


def run(stack, owner, options, folder):
    """The program's exit status; what it printed goes to stdout."""
    server = stack.enter_context(XServer(owner))
    # Without a window manager Wine waits some 2 s for each window it shows.
    stack.enter_context(Openbox(owner, server))
    prefix = stack.enter_context(WinePrefix(owner, options.template, options.dll_folder))
    passed = {k: v for k, v in os.environ.items() if k.startswith(PASSED_PREFIXES)}
    arguments = list(options.arguments)
    qtest_log = folder / "qtest.log"
    if passed.pop(QTEST_LOG_VARIABLE, None):
        arguments += ["-o", windows_path(qtest_log) + ",txt"]
    program = prefix.start(stack, options.program, arguments, display=server.name, **passed)
    try:
        return program.wait(options.timeout)
    except subprocess.TimeoutExpired:
        print(f"run_under_wine: still running after {options.timeout} s", file=sys.stderr)
        return 1
    finally:
        sys.stdout.write(program.log.read_text(errors="replace"))
        if qtest_log.exists():
            sys.stdout.write(qtest_log.read_text(errors="replace"))

if __name__ == "__main__":
    sys.exit(main())
