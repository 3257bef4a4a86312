// SPDX-License-Identifier: MIT
#include "RecordedCall.h"

#include <iomanip>
#include <ios>
#include <ostream>

namespace kreslitko {

// Writes recorded drawing calls as readable text for test failures. A call goes through
// operator<<, which visits the variant with Printer; the overload for the held type prints name
// and coordinates and hands colours to the first PrintTo. That one pads to six hex digits, 0xff
// giving 0x0000ff, then restores the fill and the decimal base, which would otherwise stay on the
// stream and turn later coordinates into hex.
void PrintTo(TColor color, std::ostream* out) {
    *out << "0x" << std::hex << std::setw(6) << std::setfill('0')
         << static_cast<std::uint32_t>(color) << std::setfill(' ') << std::dec;
}

} // namespace kreslitko

namespace kreslitko::testing {

namespace {

struct Printer {
    std::ostream& out;

    void operator()(const MoveTo& c) const { out << "MoveTo(" << c.X << ", " << c.Y << ")"; }
    void operator()(const LineTo& c) const {
        out << "LineTo(" << c.X << ", " << c.Y << ") pen ";
        PrintTo(c.Pen, &out);
    }
    void operator()(const Rectangle& c) const { box("Rectangle", c); }
    void operator()(const Ellipse& c) const { box("Ellipse", c); }

    template <typename Box> void box(const char* name, const Box& c) const {
        out << name << "(" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ") pen ";
        PrintTo(c.Pen, &out);
        out << " brush ";
        PrintTo(c.Brush, &out);
    }
};

} // namespace

std::ostream& operator<<(std::ostream& out, const RecordedCall& call) {
    std::visit(Printer{out}, call);
    return out;
}

void PrintTo(const RecordedCall& call, std::ostream* out) {
    *out << call;
}

} // namespace kreslitko::testing
