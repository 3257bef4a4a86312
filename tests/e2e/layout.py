# SPDX-License-Identifier: MIT
"""The form's designed layout and where its controls land at a given line height."""

DESIGNED_LINE_HEIGHT = 13

# Client-area rectangles (left, top, width, height) as designed for 96 dpi.
DESIGNED = {
    "Picture": (0, 0, 321, 281),
    "Sinus": (360, 72, 75, 25),
    "UvodPokus": (360, 8, 75, 25),
    "Barva vyplne": (360, 40, 75, 25),
    "Stop": (360, 104, 75, 25),
    "Smazat": (360, 144, 75, 25),
}

BUTTONS_IN_TAB_ORDER = ["Sinus", "UvodPokus", "Barva vyplne", "Stop", "Smazat"]

# The line height that Qt reports for the form's font (DejaVu Sans Condensed) at each screen resolution
# used here: 11, 14 and 22 pixels high.
LINE_HEIGHT_AT_DPI = {96: 13, 120: 16, 192: 25}

OUTER_SIZE = (467, 312)
DESIGNED_POSITION = (198, 112)


def rounded(numerator, denominator):
    """numerator / denominator to the nearest integer, halves away from zero."""
    magnitude = (2 * abs(numerator) + denominator) // (2 * denominator)
    return magnitude if numerator >= 0 else -magnitude


def scaled(rectangle, line_height):
    """Both edges scale by line_height / 13 and the size follows from them."""
    def edge(value):
        return rounded(value * line_height, DESIGNED_LINE_HEIGHT)

    left, top, width, height = rectangle
    return (edge(left), edge(top), edge(left + width) - edge(left), edge(top + height) - edge(top))


class Layout:
    def __init__(self, dpi=96):
        line_height = LINE_HEIGHT_AT_DPI[dpi]
        self.rectangles = {name: scaled(r, line_height) for name, r in DESIGNED.items()}
        self.factor = line_height / DESIGNED_LINE_HEIGHT

    def centre(self, name):
        left, top, width, height = self.rectangles[name]
        return left + width // 2, top + height // 2

    @property
    def picture_size(self):
        return self.rectangles["Picture"][2:]


# Points of the sine plot on the 321 x 281 picture, all black after one press: both ends of the
# fixed segment, the curve's first and last segment ends, and points along the curve.
PLOT_POINTS = [(21, 62), (278, 250), (0, 225), (3, 228), (318, 248), (106, 189), (109, 184),
               (160, 128), (177, 125), (225, 164)]

# The same plot on the 395 x 346 picture at 120 dpi: the fixed segment's start and end, and
# the curve's start.
PLOT_POINTS_120_DPI = [(26, 77), (342, 308), (0, 277)]

BLACK, WHITE, RED = "000000", "FFFFFF", "FF0000"
