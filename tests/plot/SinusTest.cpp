// SPDX-License-Identifier: MIT
#include "Sinus.h"
#include "LaidOutPlot.h"
#include "RecordingImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

namespace kreslitko {
namespace {

using testing::LineTo;
using testing::MoveTo;
using testing::RecordedCalls;
using testing::RecordingImage;

using Pixel = testing::PlotPixel;

struct Segment {
    Pixel from;
    Pixel to;
    bool operator==(const Segment&) const = default;
};

void PrintTo(const Segment& s, std::ostream* out) {
    PrintTo(s.from, out);
    *out << "-";
    PrintTo(s.to, out);
}

// Pairs the log into segments; fails unless it is nothing but MoveTo, LineTo pairs.
std::vector<Segment> Segments(const RecordedCalls& calls) {
    std::vector<Segment> segments;
    EXPECT_EQ(calls.size() % 2, 0u);
    for (std::size_t i = 0; i + 1 < calls.size(); i += 2) {
        const auto* move = std::get_if<MoveTo>(&calls[i]);
        const auto* line = std::get_if<LineTo>(&calls[i + 1]);
        if (move == nullptr || line == nullptr) {
            ADD_FAILURE() << "call " << i << " is " << calls[i] << ", then " << calls[i + 1];
            return segments;
        }
        segments.push_back({{move->X, move->Y}, {line->X, line->Y}});
    }
    return segments;
}

template <typename Arithmetic> std::vector<Segment> PlotSegments(int width, int height) {
    RecordingImage image(width, height);
    SinusWith<Arithmetic>(image);
    return Segments(image.Calls());
}

// Sample k of the curve is where segment k ends (and segment k + 1 begins).
Pixel Sample(const std::vector<Segment>& segments, int k) {
    return k == 0 ? segments.at(1).from : segments.at(static_cast<std::size_t>(k)).to;
}

// The known pixels hold for both arithmetics; the hardware one only where long double has a
// 64-bit significand.
template <typename Arithmetic> class SinusWithEither : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::is_same_v<Arithmetic, HardwareExtended> && !kHasHardwareExtended) {
            GTEST_SKIP() << "long double is not the 64-bit-significand format here";
        }
    }
};
using Arithmetics = ::testing::Types<SoftExtended, HardwareExtended>;
TYPED_TEST_SUITE(SinusWithEither, Arithmetics);

TYPED_TEST(SinusWithEither, DrawsTheFixedSegmentAndAHundredCurveSegmentsOnTheLaidOutPicture) {
    const auto segments = PlotSegments<TypeParam>(321, 281);

    ASSERT_EQ(segments.size(), 101u);
    EXPECT_EQ(segments.front(), (Segment{testing::kFixedSegmentStart, testing::kFixedSegmentEnd}));
    for (const auto& [k, pixel] : testing::kTellingSamples) {
        EXPECT_EQ(Sample(segments, k), pixel) << "sample " << k;
    }
}

TYPED_TEST(SinusWithEither, CurveIsOneUnbrokenChainWithinTheStatedExtent) {
    const auto segments = PlotSegments<TypeParam>(321, 281);
    ASSERT_EQ(segments.size(), 101u);

    for (std::size_t k = 2; k < segments.size(); ++k) {
        EXPECT_EQ(segments[k].from, segments[k - 1].to) << "segment " << k;
    }
    std::vector<int> crest;
    std::vector<int> trough;
    int minColumn = 321;
    int maxColumn = 0;
    for (int k = 0; k <= 100; ++k) {
        const Pixel p = Sample(segments, k);
        EXPECT_GE(p.row, 125);
        EXPECT_LE(p.row, 250);
        minColumn = std::min(minColumn, p.column);
        maxColumn = std::max(maxColumn, p.column);
        if (p.row == 125) {
            crest.push_back(k);
        }
        if (p.row == 250) {
            trough.push_back(k);
        }
    }
    EXPECT_EQ(minColumn, 0);
    EXPECT_EQ(maxColumn, 321);
    EXPECT_EQ(crest, (std::vector<int>{53, 54, 55, 56}));
    EXPECT_EQ(trough, (std::vector<int>{12, 13, 95, 96, 97}));
}

// On 401 columns sample 50's value lies just above 200.5; in plain doubles it would be 200.5
// exactly and round to 200.
TYPED_TEST(SinusWithEither, HalfPixelColumnFollowsTheExtendedSum) {
    EXPECT_EQ(Sample(PlotSegments<TypeParam>(401, 281), 50).column, 201);
}

TYPED_TEST(SinusWithEither, EveryPictureSizeGetsAHundredCurveSegments) {
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{
             {0, 0}, {1, 1}, {2, 500}, {321, 281}, {395, 346}, {1920, 1080}, {100000, 3}}) {
        EXPECT_EQ(PlotSegments<TypeParam>(width, height).size(), 101u) << width << "x" << height;
    }
}

// The plot draws in the pen as it stands and leaves it so: a second press draws the same.
TEST(Sinus, RepeatedPressDrawsTheSameLinesInThePenAsItStands) {
    constexpr TColor kGreen = ColorFromRgb({0, 255, 0});
    RecordingImage image(321, 281);
    image.Canvas().SetPenColor(kGreen);
    Sinus(image);
    const RecordedCalls first = image.Calls();
    Sinus(image);
    const RecordedCalls both = image.Calls();

    ASSERT_EQ(both.size(), 2 * first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), both.begin() + std::ssize(first)));
    EXPECT_TRUE(std::all_of(both.begin(), both.end(), [](const auto& call) {
        const auto* line = std::get_if<LineTo>(&call);
        return std::holds_alternative<MoveTo>(call) || (line != nullptr && line->Pen == kGreen);
    }));
}

// The two arithmetic paths must agree pixel for pixel: every width at the laid-out height and
// every height at the laid-out width, where plain doubles go wrong on about a third of them.
TEST(Sinus, SoftwareAndHardwareArithmeticDrawTheSamePixels) {
    if (!kHasHardwareExtended) {
        GTEST_SKIP() << "long double is not the 64-bit-significand format here";
    }
    for (int size = 1; size <= 2000; ++size) {
        for (const auto& [width, height] : {std::pair{size, 281}, std::pair{321, size}}) {
            ASSERT_EQ(PlotSegments<SoftExtended>(width, height),
                      PlotSegments<HardwareExtended>(width, height))
                << width << "x" << height;
        }
    }
}

} // namespace
} // namespace kreslitko
