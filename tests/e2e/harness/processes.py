# SPDX-License-Identifier: MIT
"""Processes and their owner. Every process started here carries its owner's token in its
environment, so whatever it leaves behind, even a process that one of them spawned, can be
found in /proc and reported."""

import os
import select
import signal
import subprocess
import time
import uuid
from pathlib import Path

TOKEN_VARIABLE = "KRESLITKO_E2E_OWNER"
# Marks the program and whatever it spawns, to tell them from the fixtures' own processes.
PROGRAM_TOKEN_VARIABLE = "KRESLITKO_E2E_PROGRAM"

# The sanitizers' settings reach the program; nothing else of the caller's environment does.
PASSED_THROUGH = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")


class Timeout(AssertionError):
    pass


def wait_for(condition, timeout, what, interval=0.02):
    """Polls condition until it gives a true value, which it returns; fails after timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"gave up after {timeout} s waiting for {what}")
        time.sleep(interval)


def settle(seconds=0.3):
    """Time for events sent to the program to be handled when nothing visible should follow."""
    time.sleep(seconds)


def processes_with_token(token, variable=TOKEN_VARIABLE):
    needle = f"{variable}={token}".encode() + b"\0"
    found = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit() or int(entry.name) == os.getpid():
            continue
        try:
            environ = (entry / "environ").read_bytes()
            if needle in environ:
                state = (entry / "stat").read_text().rsplit(")", 1)[1].split()[0]
                if state != "Z":
                    found.append((int(entry.name), (entry / "cmdline").read_bytes()))
        except OSError:
            continue
    return found


class Owner:
    """Owns the processes it starts: stops them in reverse order and then makes sure that no
    process carrying its token survives, whoever started it."""

    def __init__(self, directory):
        self.token = uuid.uuid4().hex
        self.directory = Path(directory)
        self.stoppers = []
        self.failures = []

    def environment(self, **variables):
        env = {
            "PATH": "/usr/bin:/bin",
            "LANG": "C.UTF-8",
            TOKEN_VARIABLE: self.token,
        }
        for name in PASSED_THROUGH:
            if name in os.environ:
                env[name] = os.environ[name]
        env.update({k: str(v) for k, v in variables.items() if v is not None})
        return env

    def start(self, command, env, name, stdin=subprocess.DEVNULL, stdout=None, **popen):
        """Starts a process in a process group of its own; its output goes to a log file."""
        log = self.directory / f"{name}.log"
        log_file = open(log, "ab")
        process = subprocess.Popen(
            command,
            env=env,
            stdin=stdin,
            stdout=stdout if stdout is not None else log_file,
            stderr=log_file,
            start_new_session=True,
            **popen,
        )
        log_file.close()
        process.log = log
        return process

    def on_stop(self, stopper):
        self.stoppers.append(stopper)

    def close(self):
        """Stops everything; returns what went wrong: processes that outlived their owner."""
        while self.stoppers:
            try:
                self.stoppers.pop()()
            except Exception as failure:  # the others must still be stopped
                self.failures.append(f"stopping: {failure!r}")
        left = survivors(self.token)
        if left:
            self.failures.append("left running after the test: " + ", ".join(left))
        return self.failures


def survivors(token, variable=TOKEN_VARIABLE, timeout=3.0):
    """The command lines of the processes carrying the token that are still alive after
    timeout seconds; they are killed."""
    deadline = time.monotonic() + timeout
    while True:
        left = processes_with_token(token, variable)
        if not left or time.monotonic() > deadline:
            break
        time.sleep(0.05)
    for pid, _ in left:
        try:
            os.kill(pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
    return [cmdline.replace(b"\0", b" ").decode(errors="replace").strip() for _, cmdline in left]


def stop_process(process, timeout=5.0):
    """Asks a process to end, kills it if it does not, and returns its exit status."""
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout)
    return process.returncode


def read_line(stream, timeout, what):
    """One line from a pipe, waiting at most timeout seconds."""
    ready, _, _ = select.select([stream], [], [], timeout)
    if not ready:
        raise Timeout(f"gave up after {timeout} s waiting for {what}")
    return stream.readline().decode().strip()
