# SPDX-License-Identifier: MIT
"""Pixels read back from the screen: X server grabs and compositor screenshots."""

import subprocess


class Picture:
    """Pixels of a screen grab; colours as "RRGGBB"."""

    def __init__(self, data, width, height, bytes_per_pixel, order, stride=None):
        self.data, self.width, self.height = data, width, height
        self.step = bytes_per_pixel
        self.stride = stride or width * bytes_per_pixel
        self.order = order

    def colour(self, x, y):
        offset = y * self.stride + x * self.step
        a, b, c = self.data[offset], self.data[offset + 1], self.data[offset + 2]
        red, green, blue = (c, b, a) if self.order == "bgr" else (a, b, c)
        return f"{red:02X}{green:02X}{blue:02X}"

    def colours(self, points):
        return [self.colour(x, y) for x, y in points]

    def crop(self, x, y, width, height):
        rows = bytearray()
        for row in range(y, y + height):
            start = row * self.stride + x * self.step
            rows += self.data[start:start + width * self.step]
        return Picture(bytes(rows), width, height, self.step, self.order)

    def pixels(self):
        return [self.colour(x, y) for y in range(self.height) for x in range(self.width)]

    def distinct(self):
        return set(self.pixels())

    def channels(self):
        """The red, green and blue bytes of every pixel, row by row: what two pictures of the
        same size compare by, whatever their layout in memory and their unused bytes."""
        if self.stride != self.width * self.step:
            return self.crop(0, 0, self.width, self.height).channels()
        red, green, blue = (self.data[i::self.step] for i in range(3))
        return (blue, green, red) if self.order == "bgr" else (red, green, blue)

    def __eq__(self, other):
        return (self.width, self.height) == (other.width, other.height) and (
            self.channels() == other.channels())


def png_pixels(path):
    """Every pixel of a PNG file as RGB bytes, row by row."""
    return subprocess.run(["convert", str(path), "-depth", "8", "rgb:-"],
                          capture_output=True, check=True, timeout=20).stdout


def changed_area(before, after):
    """(x, y, width, height) of the pixels that differ between two screenshots by more than
    the shading that a window's decoration may change by."""
    box = subprocess.run(
        ["convert", str(before), str(after), "-compose", "difference", "-composite",
         "-threshold", "1%", "-format", "%@", "info:"],
        capture_output=True, check=True, timeout=20).stdout.decode()
    size, x, y = box.split("+")
    width, height = size.split("x")
    return int(x), int(y), int(width), int(height)


def read_png_area(path, area):
    x, y, width, height = area
    data = subprocess.run(["convert", str(path), "-crop", f"{width}x{height}+{x}+{y}",
                           "-depth", "8", "rgb:-"],
                          capture_output=True, check=True, timeout=20).stdout
    return Picture(data, width, height, 3, "rgb")
