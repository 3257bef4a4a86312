#include "RecordedCall.h"

#include <ios>
#include <ostream>

namespace kreslitko::testing {

namespace {

struct Printer {
    std::ostream& out;

    void operator()(const MoveTo& c) const { out << "MoveTo(" << c.X << ", " << c.Y << ")"; }
    void operator()(const LineTo& c) const { out << "LineTo(" << c.X << ", " << c.Y << ")"; }
    void operator()(const Rectangle& c) const {
        out << "Rectangle(" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ")";
    }
    void operator()(const Ellipse& c) const {
        out << "Ellipse(" << c.X1 << ", " << c.Y1 << ", " << c.X2 << ", " << c.Y2 << ")";
    }
    void operator()(const GetPenColor&) const { out << "PenColor()"; }
    void operator()(const SetPenColor& c) const { color("SetPenColor", c.Color); }
    void operator()(const GetBrushColor&) const { out << "BrushColor()"; }
    void operator()(const SetBrushColor& c) const { color("SetBrushColor", c.Color); }

    void color(const char* name, TColor value) const {
        out << name << "(0x" << std::hex << value << std::dec << ")";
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
