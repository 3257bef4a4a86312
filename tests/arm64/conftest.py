# SPDX-License-Identifier: MIT
"""The end-to-end suite's fixtures and options, for the tests that compare the program built for
64-bit ARM with a reference build of it for x86-64 (--reference-program)."""

import importlib.util
import sys
from pathlib import Path

import pytest

END_TO_END = Path(__file__).resolve().parents[1] / "e2e"
sys.path.insert(0, str(END_TO_END))

# Under a name of its own: "conftest" is this file's.
_spec = importlib.util.spec_from_file_location("end_to_end_conftest", END_TO_END / "conftest.py")
end_to_end = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(end_to_end)
globals().update({name: value for name, value in vars(end_to_end).items()
                  if not name.startswith("_") and name != "pytest_addoption"})


def pytest_addoption(parser):
    end_to_end.pytest_addoption(parser)
    parser.addoption("--reference-program", required=True,
                     help="path of the program built for x86-64, run without the runner")


@pytest.fixture(scope="session")
def reference_path(request):
    return Path(request.config.getoption("--reference-program")).resolve()
