# SPDX-License-Identifier: MIT
"""The WAYLAND_DEBUG reader on lines as both libwayland formats write them."""

import pytest

from harness.wayland_debug import requests

pytestmark = pytest.mark.wayland

LIBWAYLAND_1_21 = """\
[3046201.101]  -> wl_compositor@5.create_surface(new id wl_surface@20)
[3046201.154]  -> xdg_toplevel@22.set_title("Form1")
[3046201.160]  -> xdg_toplevel@22.set_app_id("io.github.kreslitko.kreslitko")
[3046201.170] xdg_toplevel@22.configure(0, 0, array[0])
qt.qpa.wayland: a warning in between
[3046201.180]  -> xdg_toplevel@22.set_title("Form1 (2)")
"""

LIBWAYLAND_1_23 = """\
[3046201.101] {Default Queue}  -> wl_compositor#5.create_surface(new id wl_surface#20)
[3046201.154] {Default Queue}  -> xdg_toplevel#22.set_title("Form1")
[3046201.160] {Default Queue}  -> xdg_toplevel#22.set_app_id("io.github.kreslitko.kreslitko")
[3046201.170] {Default Queue} xdg_toplevel#22.configure(0, 0, array[0])
qt.qpa.wayland: a warning in between
[3046201.180]  -> xdg_toplevel#22.set_title("Form1 (2)")
"""


@pytest.mark.parametrize("log", [LIBWAYLAND_1_21, LIBWAYLAND_1_23], ids=["1.21", "1.23"])
def test_requests_are_read_in_either_format(log):
    assert requests(log, "xdg_toplevel", "set_title") == ['"Form1"', '"Form1 (2)"']
    assert requests(log, "xdg_toplevel", "set_app_id") == ['"io.github.kreslitko.kreslitko"']
    assert len(requests(log, "wl_compositor", "create_surface")) == 1


@pytest.mark.parametrize("log", [LIBWAYLAND_1_21, LIBWAYLAND_1_23], ids=["1.21", "1.23"])
def test_events_and_other_lines_are_no_requests(log):
    assert requests(log, "xdg_toplevel", "configure") == []
    assert requests(log, "xdg_toplevel", "warning") == []
