// SPDX-License-Identifier: MIT
#pragma once

#include "RecordedCall.h"

namespace kreslitko::testing {

// A canvas that draws nothing and logs every call, reads of the colours included.
class RecordingCanvas : public TCanvas {
public:
    void MoveTo(int X, int Y) override { calls.emplace_back(testing::MoveTo{X, Y}); }
    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;

    [[nodiscard]] TColor PenColor() const override;
    void SetPenColor(TColor color) override;
    [[nodiscard]] TColor BrushColor() const override;
    void SetBrushColor(TColor color) override;

    [[nodiscard]] const RecordedCalls& Calls() const { return calls; }
    // The pen's colour at each line, rectangle and ellipse, in the order drawn.
    [[nodiscard]] const std::vector<TColor>& DrawingPens() const { return drawingPens; }
    // Forgets the logs but keeps their storage, so a benchmark measures drawing, not allocation.
    void ClearCalls() {
        calls.clear();
        drawingPens.clear();
    }
    // The colours without logging a read.
    [[nodiscard]] TColor CurrentPen() const { return pen; }
    [[nodiscard]] TColor CurrentBrush() const { return brush; }

private:
    mutable RecordedCalls calls;
    std::vector<TColor> drawingPens;
    TColor pen = clBlack;
    TColor brush = clWhite;
};

} // namespace kreslitko::testing
