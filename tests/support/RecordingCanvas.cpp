// SPDX-License-Identifier: MIT
#include "RecordingCanvas.h"

namespace kreslitko::testing {

// Logs each drawing call as a value holding its coordinates and the colours it uses at that
// moment, so a later colour change leaves the logged calls as they were.
void RecordingCanvas::MoveTo(int X, int Y) {
    calls.emplace_back(testing::MoveTo{X, Y});
}

void RecordingCanvas::LineTo(int X, int Y) {
    calls.emplace_back(testing::LineTo{X, Y, pen});
}

void RecordingCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    calls.emplace_back(testing::Rectangle{X1, Y1, X2, Y2, pen, brush});
}

void RecordingCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    calls.emplace_back(testing::Ellipse{X1, Y1, X2, Y2, pen, brush});
}

} // namespace kreslitko::testing
