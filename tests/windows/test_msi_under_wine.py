# SPDX-License-Identifier: MIT
"""The MSI as school IT deploys it, in a fresh prefix with none of the build's DLLs on Wine's
path: installed silently for the whole machine under Program Files, with the zip's files, a
Start-menu shortcut that starts the program and an entry among the installed apps with its
version; a newer version replacing it, and an older one refused; removed silently, leaving
nothing of it in the files or the registry. Wine runs every program as an administrator, so
elevation is not tested."""

import subprocess
import zipfile
from pathlib import Path

import pytest

from harness.processes import Resource
from harness.program import App
from harness.wine import stop_wineserver
from harness.x11 import Openbox, XServer
from layout import BLACK, PLOT_POINTS, Layout

INSTALL_FOLDER = Path("drive_c/Program Files/kreslitko")
# Where the shortcut of a per-machine install goes, and where Wine 8 puts it: its installer
# resolves ProgramMenuFolder to the user's Start menu even when ALLUSERS is 1.
START_MENUS = ("drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs",
               "drive_c/users/*/AppData/Roaming/Microsoft/Windows/Start Menu/Programs")
# Registry keys as Wine's registry files spell them, their backslashes doubled.
UNINSTALL = "system.reg:" + "\\\\".join(
    ["Software", "Microsoft", "Windows", "CurrentVersion", "Uninstall", ""])


def properties(msi):
    """The MSI's Property table, as msitools reads it."""
    table = subprocess.run(["msiinfo", "export", str(msi), "Property"], check=True,
                           capture_output=True, text=True, timeout=30).stdout
    return dict(line.split("\t", 1) for line in table.splitlines()[3:])


def packed(guid):
    """A GUID as Windows Installer writes it into key names: each field's hex digits reversed,
    the last two fields' byte by byte."""
    digits = guid.strip("{}").replace("-", "")
    swapped = "".join(digits[i + 1] + digits[i] for i in range(16, 32, 2))
    return digits[0:8][::-1] + digits[8:12][::-1] + digits[12:16][::-1] + swapped


@pytest.fixture
def packages(request):
    """The MSI and the newer one, each with its properties."""
    return [(Path(request.config.getoption(option)),
             properties(request.config.getoption(option)))
            for option in ("--msi", "--newer-msi")]


@pytest.fixture
def machine(prefix):
    """A fresh prefix with none of the build's DLLs on Wine's path."""
    return prefix(dll_folders=())


def msiexec(machine, *arguments, timeout=120):
    """msiexec's exit status, once it and Wine have ended and the registry is on disk."""
    environment = machine.environment()
    process = subprocess.run(["wine", "msiexec", *map(str, arguments)], env=environment,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                             timeout=timeout, check=False)
    stop_wineserver(environment)
    return process.returncode


def installed_products(machine):
    """The installed apps' entries, by ProductCode, with their values."""
    return {key.removeprefix(UNINSTALL): values
            for key, values in machine.registry_keys().items()
            if key.startswith(UNINSTALL) and key.count("\\\\") == UNINSTALL.count("\\\\")}


def shortcuts(machine):
    return [p for menu in START_MENUS for p in machine.path.glob(f"{menu}/*.lnk")]


class ShortcutStart(Resource):
    """What a click on the shortcut starts: the shortcut opened by Wine's start, waiting for
    the program it starts and ending with its status."""

    def __init__(self, machine, shortcut, server):
        self.machine, self.shortcut, self.server = machine, shortcut, server

    def take(self, stack):
        # By its name on drive C: start opens a shortcut given by its Unix path as a file.
        name = "C:\\" + str(self.shortcut.relative_to(self.machine.path / "drive_c"))
        self.process = self.machine.start(stack, "start", ["/wait", name.replace("/", "\\")],
                                          display=self.server.name, name="shortcut")

    def wait(self, timeout=20):
        return self.process.wait(timeout)

    def output(self):
        return self.process.log.read_text(errors="replace")


def test_installs_for_the_machine_with_the_zips_files_an_entry_and_a_working_shortcut(
        machine, packages, request, owner, hold):
    (msi, product), _ = packages
    assert product["ALLUSERS"] == "1"
    assert msiexec(machine, "/i", msi, "/qn") == 0

    with zipfile.ZipFile(request.config.getoption("--zip")) as archive:
        top = archive.namelist()[0].split("/")[0]
        zipped = {n.removeprefix(top + "/") for n in archive.namelist() if not n.endswith("/")}
    folder = machine.path / INSTALL_FOLDER
    installed = {p.relative_to(folder).as_posix() for p in folder.rglob("*") if p.is_file()}
    assert installed == zipped - {"README.txt"}

    entry = installed_products(machine)[product["ProductCode"]]
    assert {'"DisplayName"="kreslitko"', f'"DisplayVersion"="{product["ProductVersion"]}"',
            '"Publisher"="the kreslitko developers"'} <= entry

    [shortcut] = shortcuts(machine)
    assert shortcut.name == "kreslitko.lnk"
    server = hold(XServer(owner))
    hold(Openbox(owner, server))
    app = App(owner, server, hold(ShortcutStart(machine, shortcut, server)), window_pid=None,
              layout=Layout(96))
    app.wait_for_window(timeout=60)
    app.click("Sinus")
    assert app.wait_for_colours(PLOT_POINTS, [BLACK] * len(PLOT_POINTS)) == [BLACK] * len(
        PLOT_POINTS)
    app.close()
    assert app.program.wait(20) == 0
    # No menu entry of the host's was made from the shortcut.
    assert not [p for p in owner.directory.rglob("*.desktop") if "kreslitko" in p.read_text()]


def test_a_newer_version_replaces_it_an_older_is_refused_and_removal_leaves_nothing(
        machine, packages):
    (msi, product), (newer_msi, newer) = packages
    assert newer["UpgradeCode"] == product["UpgradeCode"]
    assert newer["ProductCode"] != product["ProductCode"]
    registry_before, files_before = machine.registry_keys(), machine.files()

    assert msiexec(machine, "/i", msi, "/qn") == 0
    assert msiexec(machine, "/i", newer_msi, "/qn") == 0
    entries = installed_products(machine)
    assert product["ProductCode"] not in entries
    assert f'"DisplayVersion"="{newer["ProductVersion"]}"' in entries[newer["ProductCode"]]
    assert msiexec(machine, "/i", msi, "/qn") != 0
    assert product["ProductCode"] not in installed_products(machine)
    assert (machine.path / INSTALL_FOLDER / "kreslitko.exe").is_file()

    assert msiexec(machine, "/x", newer_msi, "/qn") == 0
    assert not (machine.path / INSTALL_FOLDER).exists() and not shortcuts(machine)
    assert machine.files() == files_before
    registry = machine.registry_keys()
    # Windows Installer keeps its own keys, emptied; nothing in them names the program.
    assert [key for key in registry.keys() - registry_before.keys() if registry[key]] == []
    traces = {"kreslitko"} | {code.strip("{}").lower() for p in (product, newer)
                              for code in (p["ProductCode"], p["UpgradeCode"])}
    traces |= {packed(code).lower() for code in traces - {"kreslitko"}}
    named = [key for key, values in registry.items()
             if any(trace in text.lower() for trace in traces for text in (key, *values))]
    assert named == []
