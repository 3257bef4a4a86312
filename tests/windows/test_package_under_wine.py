# SPDX-License-Identifier: MIT
"""The Windows zip: what it holds, and that, unpacked into a folder of a fresh prefix with none
of the build's DLLs on Wine's path, its program runs."""

import zipfile
from pathlib import Path

import pytest

from layout import BLACK, PLOT_POINTS, WHITE

SHIPPED = {"kreslitko.exe", "Qt6Core.dll", "Qt6Gui.dll", "Qt6Widgets.dll", "libstdc++-6.dll",
           "libgcc_s_seh-1.dll", "libssp-0.dll", "libwinpthread-1.dll", "platforms/qwindows.dll",
           "styles/qwindowsvistastyle.dll", "fonts/DejaVuSansCondensed.ttf", "LICENSE.txt",
           "THIRD-PARTY-NOTICES.txt", "licenses/LGPL-3.txt", "licenses/GPL-3.txt",
           "licenses/Qt.txt", "licenses/GCC-runtime.txt", "licenses/MinGW-w64.txt",
           "licenses/DejaVu-fonts.txt"}


@pytest.fixture
def package(request):
    path = Path(request.config.getoption("--zip"))
    with zipfile.ZipFile(path) as archive:
        yield path, archive


def test_zip_holds_the_program_its_dlls_its_font_and_the_licences(package):
    path, archive = package
    top = path.name.removesuffix(".zip")
    names = {n.removeprefix(top + "/") for n in archive.namelist() if not n.endswith("/")}
    assert names == SHIPPED
    notices = archive.read(f"{top}/THIRD-PARTY-NOTICES.txt").decode()
    assert "LGPL" in notices and "snapshot.debian.org/package/qt6-base/" in notices


def test_unpacked_program_runs_in_a_fresh_prefix_with_nothing_on_the_path(package, prefix,
                                                                          launch):
    path, archive = package
    bare = prefix(dll_folders=())
    folder = bare.path / "drive_c" / "Moje programy"
    archive.extractall(folder)
    program = folder / path.name.removesuffix(".zip") / "kreslitko.exe"
    app = launch(wine_prefix=bare, program=program)
    app.click("Sinus")
    assert app.wait_for_colours(PLOT_POINTS, [BLACK] * len(PLOT_POINTS)) == [BLACK] * len(
        PLOT_POINTS)
    assert app.steady_picture().distinct() == {WHITE, BLACK}
    assert app.colours([(321, 100), (100, 281)]) == [app.background()] * 2
    app.close()
    assert app.program.wait(20) == 0
