// SPDX-License-Identifier: MIT
#include "CanvasCommands.h"
#include "RecordingImage.h"
#include "ScriptedChooser.h"
#include "Sinus.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <type_traits>
#include <variant>
#include <vector>

namespace kreslitko {
namespace {

using namespace kreslitko::testing;

constexpr TColor kGreen = ColorFromRgb({0, 255, 0});
constexpr TColor kBlue = ColorFromRgb({0, 0, 255});

// The figure: the diagonal in the pen as it stands, then the red square and its circle, both
// filled with the brush.
RecordedCalls Figure(TColor line, TColor fill) {
    return {MoveTo{50, 100}, LineTo{250, 300, line}, Rectangle{100, 100, 300, 300, clRed, fill},
            Ellipse{100, 100, 300, 300, clRed, fill}};
}

// The pens of the lines drawn, in order.
std::vector<TColor> LinePens(const RecordedCalls& calls) {
    std::vector<TColor> pens;
    for (const RecordedCall& call : calls) {
        if (const auto* line = std::get_if<LineTo>(&call)) {
            pens.push_back(line->Pen);
        }
    }
    return pens;
}

CustomColorSet OneCustomColor(TColor color) {
    CustomColorSet set{};
    set[3] = color;
    return set;
}

// A number in another byte order cannot pass for a colour; the parts convert both ways.
static_assert(!std::is_convertible_v<std::uint32_t, TColor>);
static_assert(!std::is_convertible_v<TColor, std::uint32_t>);
static_assert(clRed == ColorFromRgb({255, 0, 0}));
static_assert(RgbPartsOf(TColor{0xFF102030}) == RgbParts{0x30, 0x20, 0x10});

TEST(Grafika, ClearsStopAndDrawsTheFigureWithThePenAsItStandsThenRed) {
    RecordingImage image(321, 281);
    bool stop = true;
    Grafika(image, stop);
    EXPECT_FALSE(stop);
    EXPECT_EQ(image.Calls(), Figure(clBlack, clWhite));

    image.Recorder().ClearCalls();
    Grafika(image, stop);
    EXPECT_EQ(image.Calls(), Figure(clRed, clWhite)) << "the second figure's diagonal is red";
}

TEST(Smazat, WhitensTheWholeControlAndLeavesTheColoursItFound) {
    RecordingImage image(395, 346);
    image.Canvas().SetPenColor(kBlue);
    image.Canvas().SetBrushColor(kGreen);

    Smazat(image);
    EXPECT_EQ(image.Calls(), (RecordedCalls{Rectangle{0, 0, 395, 346, clWhite, clWhite}}));

    image.Recorder().ClearCalls();
    bool stop = false;
    Grafika(image, stop);
    EXPECT_EQ(image.Calls(), Figure(kBlue, kGreen));
}

// A canvas whose rectangles fail while failing is set, as when the platform runs out of
// graphics resources.
class FailingRectangleImage : public TImage {
    class Canvas_ : public RecordingCanvas {
    public:
        void Rectangle(int X1, int Y1, int X2, int Y2) override {
            if (failing) {
                throw std::runtime_error("out of memory");
            }
            RecordingCanvas::Rectangle(X1, Y1, X2, Y2);
        }
        bool failing = true;
    };

public:
    int Width() const override { return 321; }
    int Height() const override { return 281; }
    TCanvas& Canvas() override { return canvas; }
    Canvas_ canvas;
};

TEST(Smazat, FailingRectangleLeavesPenAndBrushWhite) {
    FailingRectangleImage image;
    image.canvas.SetPenColor(kBlue);
    image.canvas.SetBrushColor(kGreen);
    EXPECT_THROW(Smazat(image), std::runtime_error);

    image.canvas.failing = false;
    bool stop = false;
    Grafika(image, stop);
    EXPECT_EQ(image.canvas.Calls(), Figure(clWhite, clWhite));
}

TEST(NastavStop, OnlyRecordsTheRequest) {
    RecordingImage image(321, 281);
    bool stop = false;
    NastavStop(stop);
    EXPECT_TRUE(stop);
    EXPECT_FALSE(image.HasBitmap());
}

class VyberBarvuTest : public ::testing::Test {
protected:
    RecordingImage image{321, 281};
    ScriptedChooser chooser;
    TColorDialog dialog{chooser};
};

TEST_F(VyberBarvuTest, CancelledAsFirstCommandCreatesNoBitmap) {
    chooser.Answer(std::nullopt);
    VyberBarvu(image, dialog);

    EXPECT_FALSE(image.HasBitmap());
    EXPECT_EQ(dialog.Color(), clBlack);
    ASSERT_EQ(chooser.Openings().size(), 1u);
    EXPECT_EQ(chooser.Openings()[0].initial, clBlack);
    EXPECT_EQ(chooser.Openings()[0].customColors, CustomColorSet{});
}

// The canvas's first use gives the picture its white bitmap, though nothing is drawn yet.
TEST_F(VyberBarvuTest, ConfirmedColourGivesThePictureItsBitmapAndFillsTheNextFigure) {
    chooser.Answer(ColorChoice{kGreen, {}});
    VyberBarvu(image, dialog);
    EXPECT_TRUE(image.HasBitmap());
    EXPECT_EQ(image.Calls(), RecordedCalls{});
    EXPECT_EQ(dialog.Color(), kGreen);

    bool stop = false;
    Grafika(image, stop);
    EXPECT_EQ(image.Calls(), Figure(clBlack, kGreen));
}

TEST_F(VyberBarvuTest, EachOpeningPreselectsTheLastConfirmedChoiceNeverTheBrush) {
    chooser.Answer(ColorChoice{kGreen, OneCustomColor(kBlue)});
    chooser.Answer(std::nullopt);
    chooser.Answer(ColorChoice{TColor{0xFF0000FFu}, OneCustomColor(kGreen)}); // top byte is not RGB
    chooser.Answer(std::nullopt);
    for (int opening = 0; opening < 4; ++opening) {
        VyberBarvu(image, dialog);
        image.Canvas().SetBrushColor(kBlue); // what another command might leave
    }

    const auto& openings = chooser.Openings();
    ASSERT_EQ(openings.size(), 4u);
    EXPECT_EQ(openings[1].initial, kGreen);
    EXPECT_EQ(openings[1].customColors, OneCustomColor(kBlue));
    EXPECT_EQ(openings[2].initial, kGreen);
    EXPECT_EQ(openings[3].initial, clRed);
    EXPECT_EQ(openings[3].customColors, OneCustomColor(kGreen));
    EXPECT_EQ(dialog.Color(), clRed);
}

// Pen and fill colours belong to the surface and carry from one command to the next.
TEST_F(VyberBarvuTest, ColoursCarryAcrossCommands) {
    bool stop = false;
    chooser.Answer(ColorChoice{kGreen, {}});

    Grafika(image, stop);
    image.Recorder().ClearCalls();
    Sinus(image);
    const std::vector<TColor> plotPens = LinePens(image.Calls());
    EXPECT_EQ(plotPens.size(), 101u);
    EXPECT_EQ(plotPens, std::vector<TColor>(plotPens.size(), clRed))
        << "the plot after the figure is red";

    VyberBarvu(image, dialog);
    Smazat(image);
    image.Recorder().ClearCalls();
    Grafika(image, stop);
    EXPECT_EQ(image.Calls(), Figure(clRed, kGreen));
}

} // namespace
} // namespace kreslitko
