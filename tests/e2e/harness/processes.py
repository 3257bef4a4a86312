# SPDX-License-Identifier: MIT
"""Processes, their owner, and resources that let go of what they took. Every process started
here carries its owner's token and the run's token in its environment, so whatever it leaves
behind, even a process that one of them spawned, can be found in /proc and reported."""

import contextlib
import ctypes
import os
import select
import signal
import subprocess
import time
import uuid
from pathlib import Path

PR_SET_PDEATHSIG = 1
LIBC = ctypes.CDLL(None, use_errno=True)

TOKEN_VARIABLE = "KRESLITKO_E2E_OWNER"
# Marks every process of one run of the suite, whichever test or shared resource started it.
RUN_TOKEN_VARIABLE = "KRESLITKO_E2E_RUN"
# Marks the program and whatever it spawns, to tell them from the fixtures' own processes.
PROGRAM_TOKEN_VARIABLE = "KRESLITKO_E2E_PROGRAM"

# The sanitizers' settings reach the program; nothing else of the caller's environment does.
PASSED_THROUGH = ("ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS")


# Every bound is multiplied by this, for a program that starts and draws slower, as under an
# emulator (--wait-factor).
wait_factor = 1


class Timeout(AssertionError):
    pass


def scaled(timeout):
    return timeout * wait_factor


def wait_for(condition, timeout, what, interval=0.02):
    """Polls condition until it gives a true value, which it returns; fails after timeout."""
    timeout = scaled(timeout)
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"gave up after {timeout} s waiting for {what}")
        time.sleep(interval)


def wait_until_steady(read, timeout, what, quiet=0.25, interval=0.05):
    """Reads until the value has stayed the same for quiet seconds, and returns it; fails
    after timeout. For what has no visible end of its own, such as a repaint."""
    timeout = scaled(timeout)
    deadline = time.monotonic() + timeout
    value, since = read(), time.monotonic()
    while True:
        time.sleep(interval)
        now, current = time.monotonic(), read()
        if current != value:
            value, since = current, now
        elif now - since >= quiet:
            return value
        if now > deadline:
            raise Timeout(f"gave up after {timeout} s waiting for {what} to stay the same")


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


class Owner:
    """A token and a scratch folder, for a test or for a resource the tests share, and the
    start of processes that carry the token. What they take is let go by the resources and
    fixtures that started them; the owner only finds what outlived them."""

    def __init__(self, directory, run_token):
        self.token = uuid.uuid4().hex
        self.run_token = run_token
        self.directory = Path(directory)

    def environment(self, **variables):
        env = {
            "PATH": "/usr/bin:/bin",
            "LANG": "C.UTF-8",
            TOKEN_VARIABLE: self.token,
            RUN_TOKEN_VARIABLE: self.run_token,
        }
        for name in PASSED_THROUGH:
            if name in os.environ:
                env[name] = os.environ[name]
        env.update({k: str(v) for k, v in variables.items() if v is not None})
        return env

    def start(self, command, env, name, stdin=subprocess.DEVNULL, stdout=None, **popen):
        """Starts a process in a session of its own, which is asked to end if the suite itself
        is killed (by CTest's timeout, say); its output goes to a log file."""
        log = self.directory / f"{name}.log"
        with open(log, "ab") as log_file:
            process = subprocess.Popen(
                command,
                env=env,
                stdin=stdin,
                stdout=stdout if stdout is not None else log_file,
                stderr=log_file,
                start_new_session=True,
                preexec_fn=end_with_the_suite,
                **popen,
            )
        process.log = log
        return process

    def leftovers(self):
        """What carries the token and still runs (killed here), as command lines."""
        return survivors(self.token)


def end_with_the_suite():
    """Run in the child before it starts its command: the kernel sends it SIGTERM when the
    suite's process ends, however that ends."""
    if LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGTERM) != 0:
        raise OSError(ctypes.get_errno(), "prctl(PR_SET_PDEATHSIG)")


class Resource:
    """Something taken on entering and let go on leaving. take(stack) registers each undo on
    the stack the moment it takes what the undo lets go, so a start that fails half-way lets
    go of what it had already taken."""

    def __enter__(self):
        with contextlib.ExitStack() as stack:
            self.take(stack)
            self.undo = stack.pop_all()
        return self

    def __exit__(self, *failure):
        return self.undo.__exit__(*failure)

    def take(self, stack):
        raise NotImplementedError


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


def started(stack, owner, command, env, name, **popen):
    """A process of the owner's, stopped when the stack unwinds."""
    process = owner.start(command, env, name, **popen)
    stack.callback(stop_process, process)
    return process


def read_line(stream, timeout, what):
    """One line from a pipe, waiting at most timeout seconds."""
    ready, _, _ = select.select([stream], [], [], timeout)
    if not ready:
        raise Timeout(f"gave up after {timeout} s waiting for {what}")
    return stream.readline().decode().strip()
