// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <ostream>
#include <vector>

namespace kreslitko::testing {

// What one press of "Sinus" draws on the laid-out 321 x 281 picture, worked out by hand from
// the plot's formulas; every test of the plot on that picture checks against this.
struct PlotPixel {
    int column;
    int row;
    bool operator==(const PlotPixel&) const = default;
};

inline void PrintTo(const PlotPixel& pixel, std::ostream* out) {
    *out << "(" << pixel.column << ", " << pixel.row << ")";
}

struct PlotSample {
    int k; // the sample's number, 0 to 100
    PlotPixel pixel;
};

inline constexpr PlotPixel kFixedSegmentStart{21, 62};
inline constexpr PlotPixel kFixedSegmentEnd{278, 250};

// Samples of the curve whose pixels a wrong rounding or a wrong sampling would move: the ends,
// both sides of x = 0, the half-pixel column of sample 50, the crest, the near-half row of
// sample 70, and sample 100, one past the picture's last column.
inline constexpr std::array<PlotSample, 9> kTellingSamples{{{0, {0, 225}},
                                                            {1, {3, 228}},
                                                            {33, {106, 189}},
                                                            {34, {109, 184}},
                                                            {50, {160, 128}},
                                                            {55, {177, 125}},
                                                            {70, {225, 164}},
                                                            {99, {318, 248}},
                                                            {100, {321, 247}}}};

// The pixels above that lie inside the picture, where the plot's colour must show.
inline std::vector<PlotPixel> PlotPixelsInsidePicture() {
    std::vector<PlotPixel> pixels{kFixedSegmentStart, kFixedSegmentEnd};
    for (const PlotSample& sample : kTellingSamples) {
        if (sample.pixel.column < 321 && sample.pixel.row < 281) {
            pixels.push_back(sample.pixel);
        }
    }
    return pixels;
}

} // namespace kreslitko::testing
