# SPDX-License-Identifier: MIT
"""Orca, the screen reader, headless: it speaks through a speech-dispatcher of its own whose
audio goes to libao's null driver (without an audio device speech-dispatcher falls silent
after a line or two), shows no braille, and logs what it speaks. Its debug file is a terminal
of the test's own, so that Orca writes each line as it logs it, and the test reads its
"SPEECH OUTPUT" lines as they come. Each Orca has its home, configuration and runtime folders
of its own, on the test's X server and session bus."""

import os
import re
import threading
import tty

from harness.processes import Resource, Timeout, started, wait_for

SPEECH_DISPATCHER_CONFIGURATION = """AudioOutputMethod "libao"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogDir "{log}"
"""

# 43: "SPEECH OUTPUT: 'Sinus push button.'{'established': False}".
SPEECH_OUTPUT = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(\{|$)")


def spoken(line):
    """The text of a SPEECH OUTPUT line, without the pause Orca marks at its end, or None."""
    found = SPEECH_OUTPUT.search(line)
    return None if found is None else found.group(1).strip().rstrip(".").strip()


class Orca(Resource):
    """Orca on the server, reading the accessibility bus that bus names, with the user's
    locale in environment (LANG, LOCPATH) if given."""

    def __init__(self, owner, server, bus, **environment):
        self.owner, self.server, self.bus = owner, server, bus
        self.environment = environment
        self.lines = []
        self.condition = threading.Condition()

    def take(self, stack):
        folder = self.owner.directory / "orca"
        home = folder / "home"
        runtime = folder / "runtime"
        for path in (home / ".config/speech-dispatcher", home / ".local/share",
                     home / ".cache", folder / "speech-log"):
            path.mkdir(parents=True)
        runtime.mkdir(mode=0o700)
        (home / ".libao").write_text("default_driver=null\n")
        (home / ".config/speech-dispatcher/speechd.conf").write_text(
            SPEECH_DISPATCHER_CONFIGURATION.format(log=folder / "speech-log"))
        env = self.owner.environment(
            HOME=home, XDG_CONFIG_HOME=home / ".config", XDG_DATA_HOME=home / ".local/share",
            XDG_CACHE_HOME=home / ".cache", XDG_RUNTIME_DIR=runtime, DISPLAY=self.server.name,
            DBUS_SESSION_BUS_ADDRESS=self.bus.address, **self.environment)
        # Its own, in the foreground, so that Orca starts none and it ends with the test.
        started(stack, self.owner, ["speech-dispatcher", "--run-single", "--timeout", "0"], env,
                "speech-dispatcher")
        wait_for(lambda: (runtime / "speech-dispatcher/speechd.sock").exists(), 10,
                 "speech-dispatcher's socket")
        master, terminal = os.openpty()
        stack.callback(os.close, master)
        tty.setraw(terminal)
        reader = threading.Thread(target=self.read, args=(master, folder / "debug.log"),
                                  daemon=True)
        reader.start()
        stack.callback(reader.join, 10)
        # Held open until Orca has ended, after which the reader meets the terminal's end.
        stack.callback(os.close, terminal)
        self.process = started(stack, self.owner,
                               ["orca", "--enable", "speech", "--disable", "braille",
                                f"--debug-file={os.ttyname(terminal)}"], env, "orca")
        # Once it has said that it is on, it follows the desktop.
        self.wait_for(lambda said: bool(said), 60, "Orca to speak")

    def read(self, master, log):
        """Takes the debug lines until Orca closes its terminal."""
        with open(log, "wb") as copy:
            pending = b""
            while True:
                try:
                    chunk = os.read(master, 65536)
                except OSError:
                    chunk = b""
                if not chunk:
                    break
                copy.write(chunk)
                pending += chunk
                *complete, pending = pending.replace(b"\r", b"").split(b"\n")
                with self.condition:
                    self.lines += [line.decode(errors="replace") for line in complete]
                    self.condition.notify_all()

    def said(self):
        """Everything Orca has spoken so far, in order."""
        with self.condition:
            return [text for text in map(spoken, self.lines) if text is not None]

    def events(self, count):
        """The last count accessibility events that Orca queued, ignored or handled, as it
        logged them: what a failure needs to tell Orca's share from the program's."""
        with self.condition:
            logged = [line.partition(" - EVENT MANAGER: ")[2] for line in self.lines]
        return [line for line in logged if line and not line.startswith("registering")][-count:]

    def wait_for(self, condition, timeout, what):
        """What Orca has said, once condition holds for it."""
        try:
            return wait_for(lambda: condition(self.said()) and self.said(), timeout, what)
        except Timeout as failure:
            events = "\n".join(self.events(20))
            raise Timeout(f"{failure}; Orca said {self.said()!r}; its last events:\n{events}"
                          ) from None
