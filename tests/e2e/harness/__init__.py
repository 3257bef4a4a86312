# SPDX-License-Identifier: MIT
"""What the end-to-end tests start and read, one module per resource: processes and their
owner (processes), X servers, input and openbox (x11), D-Bus sessions (dbus), weston (wayland,
with the reader of WAYLAND_DEBUG logs in wayland_debug), the program and its window
(program), a screen reader's view through AT-SPI (atspi, which runs atspi_probe.py and
atspi_picture.py in processes of their own), and screen grabs (pictures). conftest.py makes a
fixture of each."""
