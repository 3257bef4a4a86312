# SPDX-License-Identifier: MIT
"""Fixtures of the end-to-end suite for Windows: the program built for Windows, under Wine in a
copy of this run's prefix, on an X server of the test's own under openbox, driven by real input.
Each test owns what it starts, Wine's own processes included, lets go of it when it ends, and
fails if any outlives it."""

import importlib.util
import sys
from pathlib import Path

import pytest

E2E = Path(__file__).resolve().parents[1] / "e2e"
sys.path.insert(0, str(E2E))

from harness.program import App  # noqa: E402
from harness.wine import WinePrefix, WineProgram  # noqa: E402
from harness.x11 import Openbox, XServer  # noqa: E402
from layout import Layout  # noqa: E402


# The Linux suite's: each test's scratch folder in one of this run's own, its owner, which fails
# the test when a process it started outlives it, the run's token, and what holds the test's
# resources until it ends.
_spec = importlib.util.spec_from_file_location("linux_suite_conftest", E2E / "conftest.py")
_linux_suite = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_linux_suite)
pytest_configure = _linux_suite.pytest_configure
owner = _linux_suite.owner
run_token = _linux_suite.run_token
hold = _linux_suite.hold


def pytest_addoption(parser):
    parser.addoption("--program", required=True, help="path of the built kreslitko.exe")
    parser.addoption("--template", required=True, help="the prefix that each test copies")
    parser.addoption("--dll-folder", action="append", default=[],
                     help="a folder of the DLLs the build's program loads")
    parser.addoption("--zip", required=True, help="path of the Windows zip")
    parser.addoption("--planted-plugin", required=True,
                     help="a DLL that Qt takes for its platform plugin and that marks its loading")
    parser.addoption("--planted-translation", required=True,
                     help="an English translation of Qt's dialogs that names the chooser \"Planted\"")


@pytest.fixture
def prefix(owner, hold, request):
    """prefix(dpi=96, dll_folders=the build's): a copy of this run's prefix at that resolution."""
    config = request.config

    def make(dpi=96, dll_folders=None):
        folders = config.getoption("--dll-folder") if dll_folders is None else dll_folders
        return hold(WinePrefix(owner, config.getoption("--template"), folders, dpi=dpi))

    return make


@pytest.fixture
def launch(owner, hold, prefix, request):
    """launch(dpi=96, wine_prefix=None, program=the build's, **variables): the program in a fresh
    prefix (or the one given) on a fresh X server of that resolution under openbox, with those
    further environment variables, once "Form1" shows."""

    def start(dpi=96, wine_prefix=None, program=None, **variables):
        server = hold(XServer(owner, dpi=dpi))
        hold(Openbox(owner, server))
        wine_prefix = wine_prefix or prefix(dpi)
        path = program or request.config.getoption("--program")
        app = App(owner, server, hold(WineProgram(wine_prefix, path, server, **variables)),
                  window_pid=None,
                  layout=Layout(dpi))
        app.wait_for_window(timeout=60)
        app.prefix = wine_prefix
        return app

    return start


@pytest.fixture
def app(launch):
    """The program at 96 dpi."""
    return launch()
