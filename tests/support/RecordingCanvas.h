// SPDX-License-Identifier: MIT
#pragma once

#include "RecordedCall.h"

namespace kreslitko::testing {

// A canvas that draws nothing and logs what would be drawn, with the colours it is drawn in.
class RecordingCanvas : public TCanvas {
public:
    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;

    [[nodiscard]] TColor PenColor() const override { return pen; }
    void SetPenColor(TColor color) override { pen = color; }
    [[nodiscard]] TColor BrushColor() const override { return brush; }
    void SetBrushColor(TColor color) override { brush = color; }

    [[nodiscard]] const RecordedCalls& Calls() const { return calls; }
    // Forgets the log but keeps its storage, so a benchmark measures drawing, not allocation.
    void ClearCalls() { calls.clear(); }

private:
    RecordedCalls calls;
    TColor pen = clBlack;
    TColor brush = clWhite;
};

} // namespace kreslitko::testing
