// SPDX-License-Identifier: MIT
#include "Sinus.h"

#include <cmath>
#include <cstdint>
#include <optional>

namespace kreslitko {

template <ExtendedArithmetic Arithmetic> void SinusWith(TImage& image) {
    using E = Arithmetic;

    // A point of the world plane; y grows upwards.
    struct TBod {
        double X;
        double Y;
    };

    // World to pixels: kx, ky pixels per world unit across and down; x0 the column of
    // world x = 0, y0 the row of world y = 0.
    struct Mapping {
        double kx = 0;
        double ky = 0;
        double x0 = 0;
        double y0 = 0;
    };

    const double xmin = -2.5;
    const double xmax = 5.0;
    const double ymin = -1.5;
    const double ymax = 3.0;
    Mapping mapping;

    const auto NastavOkno = [&](double left, double right, double bottom, double top) {
        mapping.kx = (E(image.Width()) / (E(right) - E(left))).ToDouble();
        mapping.ky = (E(image.Height()) / (E(top) - E(bottom))).ToDouble();
        mapping.x0 = (E(-left) * E(mapping.kx)).ToDouble();
        mapping.y0 = (E(top) * E(mapping.ky)).ToDouble();
    };
    const auto PrevodX = [&](double x) {
        return (E(x) * E(mapping.kx) + E(mapping.x0)).ToNearestInt();
    };
    const auto PrevodY = [&](double y) {
        return (E(mapping.y0) - E(y) * E(mapping.ky)).ToNearestInt();
    };
    // The last segment's end and its pixel: a segment of the curve starts there, and the same
    // point maps to the same pixel, so its start need not be worked out again.
    struct End {
        TBod point;
        std::int32_t column;
        std::int32_t row;
    };
    std::optional<End> last;
    // Every segment starts with its own MoveTo, so nothing depends on the current position.
    const auto Usecka = [&](TBod P, TBod Q) {
        if (last && last->point.X == P.X && last->point.Y == P.Y) {
            image.Canvas().MoveTo(last->column, last->row);
        } else {
            image.Canvas().MoveTo(PrevodX(P.X), PrevodY(P.Y));
        }
        last = End{Q, PrevodX(Q.X), PrevodY(Q.Y)};
        image.Canvas().LineTo(last->column, last->row);
    };

    NastavOkno(xmin, xmax, ymin, ymax);
    Usecka({-2.0, 2.0}, {4.0, -1.0});

    const double step = ((E(xmax) - E(xmin)) * E::Hundredth()).ToDouble();
    // x advances by repeated addition and the test follows the drawing, so the segment that
    // passes xmax is still drawn: 100 segments in all.
    double x = xmin;
    do {
        const TBod P{x, std::sin(x)};
        x = (E(x) + E(step)).ToDouble();
        const TBod Q{x, std::sin(x)};
        Usecka(P, Q);
    } while (x <= xmax);
}

template void SinusWith<SoftExtended>(TImage&);
template void SinusWith<HardwareExtended>(TImage&);

} // namespace kreslitko
