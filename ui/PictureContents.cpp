// SPDX-License-Identifier: MIT
#include "PictureContents.h"

#include "QtColorConversion.h"

namespace kreslitko {

namespace {

// The program's own colours by name, any other as the chooser's HTML field shows it.
QString ColourName(TColor color) {
    switch (color) {
    case clBlack:
        return QStringLiteral("black");
    case clRed:
        return QStringLiteral("red");
    case clWhite:
        return QStringLiteral("white");
    default:
        return ToQColor(color).name();
    }
}

} // namespace

void PictureContents::Clear() {
    sineCurve.reset();
    figure.reset();
}

void PictureContents::AddSineCurve(TColor pen) {
    sineCurve = pen;
    sineCurveOnTop = true;
}

void PictureContents::AddFigure(TColor line, TColor fill) {
    figure = Figure{line, fill};
    sineCurveOnTop = false;
}

QString PictureContents::Description(bool hasBitmap) const {
    if (!hasBitmap) {
        return QStringLiteral("Nothing drawn yet");
    }
    const QString prefix = QStringLiteral("White picture with ");
    if (sineCurve && figure) {
        return sineCurveOnTop
                   ? prefix + SineCurvePhrase() + QStringLiteral(" drawn over ") + FigurePhrase()
                   : prefix + FigurePhrase() + QStringLiteral(", drawn over ") + SineCurvePhrase();
    }
    if (sineCurve) {
        return prefix + SineCurvePhrase();
    }
    if (figure) {
        return prefix + FigurePhrase();
    }
    return QStringLiteral("Empty white picture");
}

QString PictureContents::SineCurvePhrase() const {
    return QStringLiteral("a %1 sine curve").arg(ColourName(*sineCurve));
}

// The square and its circle are always outlined in red.
QString PictureContents::FigurePhrase() const {
    return QStringLiteral("a %1 line, a red square and its circle filled with %2")
        .arg(ColourName(figure->line), ColourName(figure->fill));
}

} // namespace kreslitko
