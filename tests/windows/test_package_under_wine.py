# SPDX-License-Identifier: MIT
"""The Windows zip: what it holds, and that, unpacked into a folder of a fresh prefix with none
of the build's DLLs on Wine's path, its program runs, its dialogs in the user's language."""

import subprocess
import zipfile
from pathlib import Path

import pytest

from harness.processes import wait_for, wait_until_steady
from harness.wine import stop_wineserver
from layout import BLACK, PLOT_POINTS, WHITE

SHIPPED = {"kreslitko.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libstdc++-6.dll",
           "libgcc_s_seh-1.dll", "libssp-0.dll", "libwinpthread-1.dll", "platforms/qwindows.dll",
           "styles/qwindowsvistastyle.dll", "fonts/DejaVuSansCondensed.ttf", "README.txt",
           "LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "licenses/LGPL-3.txt", "licenses/GPL-3.txt",
           "licenses/Qt.txt", "licenses/Qt-translations.txt", "licenses/GCC-runtime.txt",
           "licenses/MinGW-w64.txt", "licenses/DejaVu-fonts.txt"}
# The Debian packages whose files the zip holds, or whose source its Qt is built from, and the
# source packages the notices must name, each with its version.
ORIGINS = ["qt6-base-dev", "qt6-translations-l10n", "gcc-mingw-w64-x86-64-posix-runtime",
           "mingw-w64-x86-64-dev", "fonts-dejavu-extra"]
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


def debian_source(package):
    """The source package and its version that a Debian package was built from."""
    return subprocess.run(["dpkg-query", "-W", "-f=${source:Package} ${source:Version}", package],
                          check=True, capture_output=True, text=True, timeout=30).stdout.split()


def unpacked(package, prefix):
    """A fresh prefix with none of the build's DLLs on Wine's path, and the program of the zip
    unpacked into a folder of it."""
    path, archive = package
    bare = prefix(dll_folders=())
    folder = bare.path / "drive_c" / "Moje programy"
    archive.extractall(folder)
    return bare, folder / path.name.removesuffix(".zip") / "kreslitko.exe"


def test_zip_holds_the_program_its_dlls_its_font_qts_translations_the_licences_and_readme(
        package):
    path, archive = package
    top = path.name.removesuffix(".zip")
    names = {n.removeprefix(top + "/") for n in archive.namelist() if not n.endswith("/")}
    assert names == SHIPPED | QT_TRANSLATIONS and "translations/qtbase_cs.qm" in names
    notices = archive.read(f"{top}/THIRD-PARTY-NOTICES.txt").decode()
    assert "LGPL" in notices
    sources = [debian_source(origin) for origin in ORIGINS]
    missing = [f"{source} {version}" for source, version in sources
               if f"https://snapshot.debian.org/package/{source}/{version}/" not in notices]
    assert missing == []
    # Started from inside the zip, Explorer's copy of the program finds none of its DLLs.
    readme = archive.read(f"{top}/README.txt").decode()
    assert "Extract the whole zip first" in readme and "Qt6Core.dll" in readme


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
        # The style animates the focused button as the window takes the focus.
        forms[title] = wait_until_steady(app.grab, 10, "the form")
        app.click("Barva vyplne")
        app.server.wait_for_window(title, 30)
        app.key("Escape")
        wait_for(lambda: not app.server.windows_named(title), 10, "the chooser to close")
        app.close()
        assert app.program.wait(20) == 0
        stop_wineserver(bare.environment())
    assert forms["Vybrat barvu"] == forms["Select Color"]
