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

struct MoveTo {
    int X;
    int Y;
    bool operator==(const MoveTo&) const = default;
};
struct LineTo {
    int X;
    int Y;
    bool operator==(const LineTo&) const = default;
};
struct Rectangle {
    int X1;
    int Y1;
    int X2;
    int Y2;
    bool operator==(const Rectangle&) const = default;
};
struct Ellipse {
    int X1;
    int Y1;
    int X2;
    int Y2;
    bool operator==(const Ellipse&) const = default;
};
struct GetPenColor {
    bool operator==(const GetPenColor&) const = default;
};
struct SetPenColor {
    TColor Color;
    bool operator==(const SetPenColor&) const = default;
};
struct GetBrushColor {
    bool operator==(const GetBrushColor&) const = default;
};
struct SetBrushColor {
    TColor Color;
    bool operator==(const SetBrushColor&) const = default;
};

using RecordedCall = std::variant<MoveTo, LineTo, Rectangle, Ellipse, GetPenColor, SetPenColor,
                                  GetBrushColor, SetBrushColor>;
using RecordedCalls = std::vector<RecordedCall>;

std::ostream& operator<<(std::ostream& out, const RecordedCall& call);
// GoogleTest prints values through PrintTo; this keeps failures readable.
void PrintTo(const RecordedCall& call, std::ostream* out);

} // namespace kreslitko::testing
