# SPDX-License-Identifier: MIT
"""Where the form's controls land at each screen resolution tested, read from the form's
design, ui/Unit1.ui, and what the plot draws."""

import xml.etree.ElementTree as ElementTree
from pathlib import Path

FORM_DESIGN = Path(__file__).resolve().parents[2] / "ui" / "Unit1.ui"

# The line height of the form's font (DejaVu Sans Condensed) at each screen resolution tested,
# measured: 13 at 96 dpi, the layout's own, leaves every control where Unit1.ui puts it.
DESIGNED_LINE_HEIGHT = 13
LINE_HEIGHT_AT_DPI = {96: DESIGNED_LINE_HEIGHT, 120: 16, 192: 25}


def _rectangle(widget, name="geometry"):
    rect = widget.find(f"property[@name='{name}']/rect")
    return tuple(int(rect.findtext(edge)) for edge in ("x", "y", "width", "height"))


def _string(widget, name):
    return widget.findtext(f"property[@name='{name}']/string")


def _read_design(path=FORM_DESIGN):
    """The form as Unit1.ui designs it: its window's outer rectangle (frame included), each
    control's rectangle by its accessible name (a button's is its caption), and the buttons'
    captions in tab order."""
    root = ElementTree.parse(path).getroot()
    form = root.find("widget")
    controls = [widget for widget in form.iter("widget") if widget.find("widget") is None]
    captions = {widget.get("name"): _string(widget, "text") for widget in controls}
    rectangles = {_string(widget, "accessibleName"): _rectangle(widget) for widget in controls}
    tab_order = [captions[stop.text] for stop in root.iterfind("tabstops/tabstop")]
    return _rectangle(form, "outerGeometry"), rectangles, tab_order


def _scaled(rectangle, line_height):
    """A control's client-area rectangle where the font's line height is line_height: both
    edges scale by line_height / 13, rounded half away from zero, and the size follows."""
    def scale(value):
        return (2 * value * line_height + DESIGNED_LINE_HEIGHT) // (2 * DESIGNED_LINE_HEIGHT)
    left, top, width, height = rectangle
    return (scale(left), scale(top),
            scale(left + width) - scale(left), scale(top + height) - scale(top))


_FORM, DESIGNED_RECTANGLES, BUTTONS_IN_TAB_ORDER = _read_design()
DESIGNED_POSITION, OUTER_SIZE = _FORM[:2], _FORM[2:]

# Client-area rectangles (left, top, width, height) at each resolution, by accessible name.
RECTANGLES_AT_DPI = {
    dpi: {name: _scaled(rectangle, line_height) for name, rectangle in DESIGNED_RECTANGLES.items()}
    for dpi, line_height in LINE_HEIGHT_AT_DPI.items()
}


class Layout:
    def __init__(self, dpi=96):
        self.rectangles = RECTANGLES_AT_DPI[dpi]

    def centre(self, name):
        left, top, width, height = self.rectangles[name]
        return left + width // 2, top + height // 2

    @property
    def picture_size(self):
        return self.rectangles["Picture"][2:]


PICTURE_SIZE = RECTANGLES_AT_DPI[96]["Picture"][2:]


def plot_points(table=Path(__file__).resolve().parents[1] / "support" / "laid_out_plot.txt"):
    """The plot's pixels on the 321 x 281 picture that lie inside it, all black after one
    press: the fixed segment's ends, then the curve's samples, from the table that the C++
    tests read too."""
    rows = [line.split() for line in table.read_text().splitlines()
            if line.strip() and not line.startswith("#")]
    pixels = {what: (int(column), int(row)) for what, column, row in rows}
    samples = [pixel for what, pixel in pixels.items() if what.isdigit()]
    width, height = PICTURE_SIZE
    return [pixels["start"], pixels["end"],
            *(p for p in samples if p[0] < width and p[1] < height)]


PLOT_POINTS = plot_points()

# The same plot on the 395 x 346 picture at 120 dpi: the fixed segment's start and end, and
# the curve's start.
PLOT_POINTS_120_DPI = [(26, 77), (342, 308), (0, 277)]

BLACK, WHITE, RED = "000000", "FFFFFF", "FF0000"
