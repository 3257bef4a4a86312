# SPDX-License-Identifier: MIT
"""The Windows zip: what it holds, and that, unpacked into a folder of a fresh prefix with none
of the build's DLLs on Wine's path, its program runs, its dialogs in the user's language."""

import subprocess
import zipfile
from pathlib import Path

import pytest

from harness.processes import wait_for
from harness.wine import stop_wineserver
from layout import BLACK, PLOT_POINTS, WHITE

SHIPPED = {"kreslitko.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libstdc++-6.dll",
           "libgcc_s_seh-1.dll", "libssp-0.dll", "libwinpthread-1.dll", "platforms/qwindows.dll",
           "styles/qwindowsvistastyle.dll", "fonts/DejaVuSansCondensed.ttf", "LICENSE.txt",
           "THIRD-PARTY-NOTICES.txt", "licenses/LGPL-3.txt", "licenses/GPL-3.txt",
           "licenses/Qt.txt", "licenses/Qt-translations.txt", "licenses/GCC-runtime.txt",
           "licenses/MinGW-w64.txt", "licenses/DejaVu-fonts.txt"}
# Qt's translations of its dialogs, all that the Linux build has.
QT_TRANSLATIONS = {f"translations/{p.name}"
                   for p in Path("/usr/share/qt6/translations").glob("qtbase_*.qm")}


@pytest.fixture
def package(request):
    path = Path(request.config.getoption("--zip"))
    with zipfile.ZipFile(path) as archive:
        yield path, archive


@pytest.fixture
def czech(owner):
    """The environment of a Czech user. Wine takes the user's language from the C library's
    locale (LC_MESSAGES), so the locale is made here: a minimal system has only C."""
    folder = owner.directory / "locales"
    folder.mkdir()
    subprocess.run(["localedef", "-i", "cs_CZ", "-f", "UTF-8", str(folder / "cs_CZ.UTF-8")],
                   check=True, timeout=60, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {"LANG": "cs_CZ.UTF-8", "LOCPATH": folder}


def unpacked(package, prefix):
    """A fresh prefix with none of the build's DLLs on Wine's path, and the program of the zip
    unpacked into a folder of it."""
    path, archive = package
    bare = prefix(dll_folders=())
    folder = bare.path / "drive_c" / "Moje programy"
    archive.extractall(folder)
    return bare, folder / path.name.removesuffix(".zip") / "kreslitko.exe"


def test_zip_holds_the_program_its_dlls_its_font_qts_translations_and_the_licences(package):
    path, archive = package
    top = path.name.removesuffix(".zip")
    names = {n.removeprefix(top + "/") for n in archive.namelist() if not n.endswith("/")}
    assert names == SHIPPED | QT_TRANSLATIONS and "translations/qtbase_cs.qm" in names
    notices = archive.read(f"{top}/THIRD-PARTY-NOTICES.txt").decode()
    assert "LGPL" in notices and "snapshot.debian.org/package/qt6-base/" in notices
    assert "snapshot.debian.org/package/qt6-translations/" in notices


def test_unpacked_program_runs_in_a_fresh_prefix_with_nothing_on_the_path(package, prefix,
                                                                          launch):
    bare, program = unpacked(package, prefix)
    app = launch(wine_prefix=bare, program=program)
    app.click("Sinus")
    assert app.wait_for_colours(PLOT_POINTS, [BLACK] * len(PLOT_POINTS)) == [BLACK] * len(
        PLOT_POINTS)
    assert app.steady_picture().distinct() == {WHITE, BLACK}
    assert app.colours([(321, 100), (100, 281)]) == [app.background()] * 2
    app.close()
    assert app.program.wait(20) == 0


def test_the_chooser_speaks_the_users_language_and_the_form_keeps_its_captions(package, prefix,
                                                                              launch, czech):
    bare, program = unpacked(package, prefix)
    forms = {}
    for variables, title in [({}, "Select Color"), (czech, "Vybrat barvu")]:
        app = launch(wine_prefix=bare, program=program, **variables)
        forms[title] = app.grab()
        app.click("Barva vyplne")
        app.server.wait_for_window(title, 30)
        app.key("Escape")
        wait_for(lambda: not app.server.windows_named(title), 10, "the chooser to close")
        app.close()
        assert app.program.wait(20) == 0
        stop_wineserver(bare.environment())
    assert forms["Vybrat barvu"] == forms["Select Color"]
