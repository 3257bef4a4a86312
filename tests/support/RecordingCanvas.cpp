// SPDX-License-Identifier: MIT
#include "RecordingCanvas.h"

namespace kreslitko::testing {

void RecordingCanvas::LineTo(int X, int Y) {
    calls.emplace_back(testing::LineTo{X, Y});
    drawingPens.push_back(pen);
}

void RecordingCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    calls.emplace_back(testing::Rectangle{X1, Y1, X2, Y2});
    drawingPens.push_back(pen);
}

void RecordingCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    calls.emplace_back(testing::Ellipse{X1, Y1, X2, Y2});
    drawingPens.push_back(pen);
}

TColor RecordingCanvas::PenColor() const {
    calls.emplace_back(GetPenColor{});
    return pen;
}

void RecordingCanvas::SetPenColor(TColor color) {
    calls.emplace_back(testing::SetPenColor{color});
    pen = color;
}

TColor RecordingCanvas::BrushColor() const {
    calls.emplace_back(GetBrushColor{});
    return brush;
}

void RecordingCanvas::SetBrushColor(TColor color) {
    calls.emplace_back(testing::SetBrushColor{color});
    brush = color;
}

} // namespace kreslitko::testing
