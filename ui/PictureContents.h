// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"

#include <QCoreApplication>
#include <QString>

#include <optional>

namespace kreslitko {

// What can be seen on the picture, as a screen reader tells it. A drawing made again covers
// its earlier self pixel for pixel, so only the latest sine curve, the latest figure, which of
// the two lies on top and their colours are visible; the description stays bounded however
// many commands ran. The texts are in the user's language where the program has a translation.
class PictureContents {
    Q_DECLARE_TR_FUNCTIONS(PictureContents)

public:
    void Clear();
    void AddSineCurve(TColor pen);
    void AddFigure(TColor line, TColor fill);

    // hasBitmap: whether the picture has its bitmap yet; until then the form shows through.
    [[nodiscard]] QString Description(bool hasBitmap) const;

private:
    struct Figure {
        TColor line;
        TColor fill;
    };

    [[nodiscard]] QString SineCurvePhrase() const;
    [[nodiscard]] QString FigurePhrase() const;

    std::optional<TColor> sineCurve;
    std::optional<Figure> figure;
    bool sineCurveOnTop = false;
};

} // namespace kreslitko
