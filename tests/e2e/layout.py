# SPDX-License-Identifier: MIT
"""Where the form's controls land at each screen resolution tested, and what the plot draws."""

from pathlib import Path

# Client-area rectangles (left, top, width, height) at each resolution, as the program lays
# them out with the form's font (DejaVu Sans Condensed), whose line height is 13, 16 and 25
# pixels there: measured once, and written down as they are.
RECTANGLES_AT_DPI = {
    96: {
        "Picture": (0, 0, 321, 281),
        "Sinus": (360, 72, 75, 25),
        "UvodPokus": (360, 8, 75, 25),
        "Barva vyplne": (360, 40, 75, 25),
        "Stop": (360, 104, 75, 25),
        "Smazat": (360, 144, 75, 25),
    },
    120: {
        "Picture": (0, 0, 395, 346),
        "Sinus": (443, 89, 92, 30),
        "UvodPokus": (443, 10, 92, 31),
        "Barva vyplne": (443, 49, 92, 31),
        "Stop": (443, 128, 92, 31),
        "Smazat": (443, 177, 92, 31),
    },
    192: {
        "Picture": (0, 0, 617, 540),
        "Sinus": (692, 138, 145, 49),
        "UvodPokus": (692, 15, 145, 48),
        "Barva vyplne": (692, 77, 145, 48),
        "Stop": (692, 200, 145, 48),
        "Smazat": (692, 277, 145, 48),
    },
}

BUTTONS_IN_TAB_ORDER = ["Sinus", "UvodPokus", "Barva vyplne", "Stop", "Smazat"]

OUTER_SIZE = (467, 312)
DESIGNED_POSITION = (198, 112)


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
