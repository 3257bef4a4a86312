// SPDX-License-Identifier: MIT
#include "LayoutScaling.h"

#include <cmath>
#include <cstdint>

namespace kreslitko {

namespace {

constexpr int kDesignedDotsPerInch = 96;
constexpr int kDesignedFontPixels = 11;
constexpr int kDesignedLineHeight = 13;

// numerator / denominator rounded to nearest, halves away from zero; denominator > 0.
int DivideRounded(std::int64_t numerator, std::int64_t denominator) {
    const std::int64_t magnitude = numerator < 0 ? -numerator : numerator;
    // Adding half the denominator before the division rounds to nearest: 5 / 2 becomes (10 + 2) /
    // 4 = 3. Working on the magnitude makes -5 / 2 give -3, since integer division truncates
    // towards zero.
    const std::int64_t rounded = (2 * magnitude + denominator) / (2 * denominator);
    return static_cast<int>(numerator < 0 ? -rounded : rounded);
}

int ScaleEdge(int edge, int lineHeight) {
    return DivideRounded(std::int64_t{edge} * lineHeight, kDesignedLineHeight);
}

} // namespace

int LayoutDotsPerInch(double logicalDotsPerInch, double devicePixelRatio) {
    return static_cast<int>(std::lround(logicalDotsPerInch * devicePixelRatio));
}

QRect ToLogicalPixels(const QRect& device, double devicePixelRatio) {
    const auto logical = [devicePixelRatio](int edge) {
        return static_cast<int>(std::lround(edge / devicePixelRatio));
    };
    // Edges are rounded, not sizes, so that controls sharing an edge still meet. At ratio 2, x 3
    // and width 4 give the edges 2 and 4, so the width is 2, and a neighbour starting at 7 also
    // starts at 4.
    const int left = logical(device.x());
    const int top = logical(device.y());
    return {left, top, logical(device.x() + device.width()) - left,
            logical(device.y() + device.height()) - top};
}

int FormFontPixelSize(int dotsPerInch) {
    // Where the system's default 8-point font is already 11 pixels high the font stays.
    const int defaultFontPixels = DivideRounded(std::int64_t{8} * dotsPerInch, 72);
    // The second test holds from 95 to 103 dpi, where dpi / 9 rounds to 11. At 120 dpi the font
    // becomes 11 * 120 / 96 = 13.75, rounded to 14.
    if (dotsPerInch == kDesignedDotsPerInch || defaultFontPixels == kDesignedFontPixels) {
        return kDesignedFontPixels;
    }
    return DivideRounded(std::int64_t{kDesignedFontPixels} * dotsPerInch, kDesignedDotsPerInch);
}

QRect ScaleControl(const QRect& designed, int lineHeight) {
    if (lineHeight == kDesignedLineHeight) {
        return designed;
    }
    const int left = ScaleEdge(designed.x(), lineHeight);
    const int top = ScaleEdge(designed.y(), lineHeight);
    // At line height 16, x 3 and width 7 give the edges 4 and 12 and so the width 8, where scaling
    // the width alone would give 9.
    const int right = ScaleEdge(designed.x() + designed.width(), lineHeight);
    const int bottom = ScaleEdge(designed.y() + designed.height(), lineHeight);
    return {left, top, right - left, bottom - top};
}

} // namespace kreslitko
