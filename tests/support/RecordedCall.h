// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"

#include <iosfwd>
#include <variant>
#include <vector>

namespace kreslitko {

// GoogleTest shows a colour as hex digits rather than as raw bytes.
void PrintTo(TColor color, std::ostream* out);

} // namespace kreslitko

namespace kreslitko::testing {

// What a user can see drawn, each call with the colours it draws in. Changing or reading a
// colour is not a call of its own: it shows only in what is drawn after it.
struct MoveTo {
    int X;
    int Y;
    bool operator==(const MoveTo&) const = default;
};
struct LineTo {
    int X;
    int Y;
    TColor Pen;
    bool operator==(const LineTo&) const = default;
};
struct Rectangle {
    int X1;
    int Y1;
    int X2;
    int Y2;
    TColor Pen;
    TColor Brush;
    bool operator==(const Rectangle&) const = default;
};
struct Ellipse {
    int X1;
    int Y1;
    int X2;
    int Y2;
    TColor Pen;
    TColor Brush;
    bool operator==(const Ellipse&) const = default;
};

using RecordedCall = std::variant<MoveTo, LineTo, Rectangle, Ellipse>;
using RecordedCalls = std::vector<RecordedCall>;

std::ostream& operator<<(std::ostream& out, const RecordedCall& call);
// GoogleTest prints values through PrintTo; this keeps failures readable.
void PrintTo(const RecordedCall& call, std::ostream* out);

} // namespace kreslitko::testing
