# SPDX-License-Identifier: MIT
"""Qt beside the program takes the program's own folder as its prefix, whatever lies around it:
another user of the same PC who plants Qt's marks in the folder above the unpacked zip makes the
program load neither a plugin nor a translation from there, and its own still load."""

import shutil
import zipfile
from pathlib import Path

from harness.processes import wait_for
from harness.wine import WineProgram
from harness.x11 import Openbox, XServer


def unpacked_at_the_root(request, prefix):
    """A fresh prefix with none of the build's DLLs on Wine's path, the zip unpacked at C:\\ and,
    beside it, Qt's own sign of a prefix above its DLLs; its drive and the program."""
    zip_path = Path(request.config.getoption("--zip"))
    bare = prefix(dll_folders=())
    drive = bare.path / "drive_c"
    with zipfile.ZipFile(zip_path) as archive:
        archive.extractall(drive)
    (drive / "lib").mkdir()
    (drive / "lib" / "libQt6Core.a").touch()
    return bare, drive, drive / zip_path.stem / "kreslitko.exe"


def planted(request, option, path):
    path.parent.mkdir(parents=True)
    return Path(shutil.copy(request.config.getoption(option), path))


def test_a_platform_plugin_planted_in_the_folder_above_is_not_loaded(request, owner, hold,
                                                                      prefix):
    bare, drive, program = unpacked_at_the_root(request, prefix)
    plugin = planted(request, "--planted-plugin", drive / "plugins" / "platforms" / "x.dll")
    mark = plugin.with_name(plugin.name + ".loaded")
    server = hold(XServer(owner))
    hold(Openbox(owner, server))
    process = hold(WineProgram(bare, program, server))
    wait_for(lambda: mark.exists() or server.windows_named("Form1"), 60,
             "the program's window or the planted plugin's mark")
    assert not mark.exists(), "the program loaded the plugin planted in C:\\plugins"
    server.send_close_request(server.windows_named("Form1")[0])
    assert process.wait(20) == 0


def test_a_translation_planted_in_the_folder_above_is_not_loaded(request, prefix, launch):
    bare, drive, program = unpacked_at_the_root(request, prefix)
    planted(request, "--planted-translation", drive / "translations" / "qtbase_en.qm")
    app = launch(wine_prefix=bare, program=program)
    app.click("Barva vyplne")
    titles = ("Select Color", "Planted")
    wait_for(lambda: any(app.server.windows_named(t) for t in titles), 30, "the chooser")
    assert app.server.windows_named("Select Color")
    app.key("Escape")
    wait_for(lambda: not app.server.windows_named("Select Color"), 10, "the chooser to close")
    app.close()
    assert app.program.wait(20) == 0
