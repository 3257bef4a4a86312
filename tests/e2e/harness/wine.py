# SPDX-License-Identifier: MIT
"""Wine prefixes of the test's own, and this project's Windows programs run in them. Nothing
but what the project builds runs under Wine here, apart from Wine's own start-up (wineboot)."""

import contextlib
import os
import shutil
import subprocess
from pathlib import Path

from harness.processes import Resource, started, wait_for

# No Mono or Gecko installer is offered while a prefix is made, and shortcuts made in a prefix
# stay there rather than turning into the host's menu entries (winemenubuilder). No session bus
# is given, and none can be started: wineboot would otherwise start a dbus-daemon that outlives
# wineserver.
WINE_ENVIRONMENT = {
    "WINEDEBUG": "-all",
    "WINEDLLOVERRIDES": "mscoree,mshtml=;winemenubuilder.exe=d",
    "DBUS_SESSION_BUS_ADDRESS": "disabled:",
}

# What Wine itself rewrites in a prefix as programs start and end: the registry files' time
# stamps and its own keys, the explorer's desktop state, the display adapter's entries, which
# its X11 driver writes as it starts, and the devices its drivers register, such as the
# virtual mouse of its bus driver, sometimes only while a program runs.
REGISTRY_FILES = ("system.reg", "user.reg", "userdef.reg")
WINES_OWN_KEYS = ("Software\\\\Wine", "Software\\\\Microsoft\\\\Windows NT\\\\CurrentVersion\\\\Fonts",
                  "Volatile Environment", "System\\\\CurrentControlSet\\\\Control\\\\Class\\\\",
                  "System\\\\CurrentControlSet\\\\Control\\\\DeviceClasses\\\\",
                  "System\\\\CurrentControlSet\\\\Enum\\\\")


# A prefix is some 700 MB, nearly all of it Wine's DLLs and programs, which nothing rewrites:
# a copy links those to the prepared prefix's and copies the rest (registry, .ini files).
LINKED_SUFFIXES = {".dll", ".exe", ".drv", ".sys", ".ocx", ".acm", ".cpl", ".ax", ".tlb",
                   ".nls", ".ttf", ".msstyles", ".ds", ".mui"}


def link_or_copy(source, target):
    if os.path.splitext(source)[1].lower() in LINKED_SUFFIXES:
        try:
            os.link(source, target)
            return
        except OSError:  # another file system
            pass
    shutil.copy2(source, target)


def windows_path(path):
    """The Windows name of a path of this machine (Wine's Z: drive)."""
    return "Z:" + str(Path(path).resolve()).replace("/", "\\")


def make_prefix(owner, path, timeout=120):
    """A new Wine prefix at path, with no display, as wineboot makes it."""
    env = owner.environment(WINEPREFIX=path, HOME=owner.directory, **WINE_ENVIRONMENT)
    with contextlib.ExitStack() as stack:
        stack.callback(stop_wineserver, env)
        process = started(stack, owner, ["wineboot", "--init"], env, "wineboot")
        process.wait(timeout)
    if process.returncode != 0 or not (Path(path) / "system.reg").exists():
        raise AssertionError(f"wineboot failed: {process.log.read_text(errors='replace')}")
    keep_user_folders_inside(path)


def keep_user_folders_inside(path):
    """wineboot links the user's Desktop, Documents and the like to the home it ran with, which
    is gone once the prefix is made; the shell, which starts from the Desktop, then finds no
    file at all. They become folders of the prefix's own."""
    for link in Path(path).glob("drive_c/users/*/*"):
        if link.is_symlink():
            link.unlink()
            link.mkdir()


def stop_wineserver(env, timeout=20):
    """Ends the prefix's wineserver and every Windows process in it, and waits for them."""
    subprocess.run(["wineserver", "-k"], env=env, timeout=timeout, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    subprocess.run(["wineserver", "-w"], env=env, timeout=timeout, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class WinePrefix(Resource):
    """A copy of a prepared prefix in the test's folder; its wineserver ends on leaving.
    dll_folders go on Wine's path, as a Windows user would have them beside the program."""

    def __init__(self, owner, template, dll_folders=(), dpi=None):
        self.owner, self.template, self.dpi = owner, template, dpi
        self.path = owner.directory / "wineprefix"
        self.variables = dict(WINE_ENVIRONMENT, WINEPREFIX=self.path, HOME=owner.directory)
        if dll_folders:
            self.variables["WINEPATH"] = ";".join(windows_path(f) for f in dll_folders)

    def take(self, stack):
        shutil.copytree(self.template, self.path, symlinks=True, copy_function=link_or_copy)
        stack.callback(self.stop)
        if self.dpi is not None:
            self.set_dpi(self.dpi)

    def environment(self, **variables):
        return self.owner.environment(**self.variables, **variables)

    def set_dpi(self, dpi):
        """The screen resolution Windows reports (LogPixels), written before Wine starts."""
        self.set_user_values("Control Panel\\\\Desktop", {"LogPixels": f"dword:{dpi:08x}"})

    def set_high_contrast_scheme(self, colours):
        """A high-contrast scheme, as Windows sets one: the system colours (as "ButtonFace":
        (r, g, b)) and no visual styles, written before Wine starts."""
        self.set_user_values("Control Panel\\\\Colors",
                             {name: '"%d %d %d"' % rgb for name, rgb in colours.items()})
        self.set_user_values("Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\ThemeManager",
                             {"ThemeActive": '"0"'})

    def set_user_values(self, key, values):
        """Values of a key of the user's registry, each as the registry file spells it; they
        come after the key's own, so they take their place."""
        user = self.path / "user.reg"
        lines = user.read_text().splitlines()
        section = next(i for i, line in enumerate(lines) if line.startswith(f"[{key}]"))
        end = next((i for i in range(section + 1, len(lines)) if not lines[i].strip()),
                   len(lines))
        lines[end:end] = [f'"{name}"={value}' for name, value in values.items()]
        user.write_text("\n".join(lines) + "\n")

    def start(self, stack, program, arguments=(), display=None, name="program", **variables):
        """The program under Wine, stopped when the stack unwinds."""
        env = self.environment(DISPLAY=display, **variables)
        return started(stack, self.owner, ["wine", str(program), *arguments], env, name)

    def stop(self):
        stop_wineserver(self.environment())

    def registry_keys(self):
        """Every registry key of the prefix outside Wine's own, with its values."""
        keys = {}
        for name in REGISTRY_FILES:
            current = None
            for line in (self.path / name).read_text(errors="replace").splitlines():
                if line.startswith("["):
                    key = line[1:line.index("]")]
                    own = any(key.startswith(k) for k in WINES_OWN_KEYS)
                    current = None if own else keys.setdefault(f"{name}:{key}", set())
                elif current is not None and line and not line.startswith("#"):
                    current.add(line)
        return keys

    def files(self):
        """Every file under the prefix's drive, with its size."""
        drive = self.path / "drive_c"
        return {p.relative_to(drive).as_posix(): p.stat().st_size
                for p in drive.rglob("*") if p.is_file()}


class WineProgram(Resource):
    """A Windows program of this project, started in a prefix on an X server."""

    def __init__(self, prefix, path, server, arguments=(), **variables):
        self.prefix, self.path, self.server, self.variables = prefix, path, server, variables
        self.arguments = arguments

    def take(self, stack):
        self.process = self.prefix.start(stack, self.path, self.arguments,
                                         display=self.server.name, **self.variables)

    def wait(self, timeout=20):
        return self.process.wait(timeout)

    def output(self):
        return self.process.log.read_text(errors="replace")


def wait_until_gone(server, title, timeout=20):
    wait_for(lambda: not server.windows_named(title), timeout, f"{title!r} to close")
