# SPDX-License-Identifier: MIT
"""The WAYLAND_DEBUG reader on lines as each libwayland format writes them."""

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

LIBWAYLAND_1_26 = """\
[03:30:45.026901] {Default Queue}  -> wl_compositor#5.create_surface(new id wl_surface#14)
[03:30:45.026985] {Default Queue}  -> xdg_toplevel#16.set_title("Form1")
[03:30:45.027010] {Default Queue}  -> xdg_toplevel#16.set_app_id("io.github.kreslitko.kreslitko")
[03:30:45.031200] {Default Queue} xdg_toplevel#16.configure(0, 0, array[0])
qt.qpa.wayland: a warning in between
[23:59:59.999999]  -> xdg_toplevel#16.set_title("Form1 (2)")
"""

FORMATS = {"1.21": LIBWAYLAND_1_21, "1.23": LIBWAYLAND_1_23, "1.26": LIBWAYLAND_1_26}


@pytest.mark.parametrize("log", FORMATS.values(), ids=FORMATS.keys())
def test_requests_are_read_in_each_format(log):
    assert requests(log, "xdg_toplevel", "set_title") == ['"Form1"', '"Form1 (2)"']
    assert requests(log, "xdg_toplevel", "set_app_id") == ['"io.github.kreslitko.kreslitko"']
    assert len(requests(log, "wl_compositor", "create_surface")) == 1


@pytest.mark.parametrize("log", FORMATS.values(), ids=FORMATS.keys())
def test_events_and_other_lines_are_no_requests(log):
    assert requests(log, "xdg_toplevel", "configure") == []
    assert requests(log, "xdg_toplevel", "warning") == []
