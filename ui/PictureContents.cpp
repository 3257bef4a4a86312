// SPDX-License-Identifier: MIT
#include "PictureContents.h"

#include "QtColorConversion.h"

namespace kreslitko {

namespace {

// Any colour as the chooser's HTML field shows it ("#3366ff").
QString ColourCode(TColor color) {
    return ToQColor(color).name();
}

// The program's own colours have names, in two forms, since languages inflect a colour's name
// by where it stands: before "line" or "sine curve", and after "filled with".
std::optional<QString> LineColourName(TColor color) {
    switch (color) {
    case clBlack:
        return PictureContents::tr("black", "colour of a line or of the sine curve");
    case clRed:
        return PictureContents::tr("red", "colour of a line or of the sine curve");
    case clWhite:
        return PictureContents::tr("white", "colour of a line or of the sine curve");
    default:
        return std::nullopt;
    }
}

QString FillColourName(TColor color) {
    switch (color) {
    case clBlack:
        return PictureContents::tr("black", "fill colour");
    case clRed:
        return PictureContents::tr("red", "fill colour");
    case clWhite:
        return PictureContents::tr("white", "fill colour");
    default:
        return PictureContents::tr("%1", "fill colour given by its code, such as #3366ff")
            .arg(ColourCode(color));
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

// Each argument goes in with one arg() call, so that no text put in is read as a placeholder.
QString PictureContents::Description(bool hasBitmap) const {
    if (!hasBitmap) {
        return tr("Nothing drawn yet");
    }
    if (sineCurve && figure) {
        return sineCurveOnTop ? tr("White picture with %1, drawn over %2",
                                   "the sine curve, drawn over the figure")
                                    .arg(SineCurvePhrase(), FigurePhrase())
                              : tr("White picture with %1, drawn over %2",
                                   "the figure, drawn over the sine curve")
                                    .arg(FigurePhrase(), SineCurvePhrase());
    }
    if (sineCurve) {
        return tr("White picture with %1", "the sine curve").arg(SineCurvePhrase());
    }
    if (figure) {
        return tr("White picture with %1", "the figure").arg(FigurePhrase());
    }
    return tr("Empty white picture");
}

QString PictureContents::SineCurvePhrase() const {
    if (const std::optional<QString> name = LineColourName(*sineCurve)) {
        return tr("a %1 sine curve and a straight %1 line across it", "a colour's name").arg(*name);
    }
    return tr("a %1 sine curve and a straight %1 line across it", "a colour code, such as #3366ff")
        .arg(ColourCode(*sineCurve));
}

// The square and its circle are always outlined in red.
QString PictureContents::FigurePhrase() const {
    const QString fill = FillColourName(figure->fill);
    if (const std::optional<QString> name = LineColourName(figure->line)) {
        return tr("a %1 line, a red square and its circle filled with %2",
                  "a colour's name, then the fill colour")
            .arg(*name, fill);
    }
    return tr("a %1 line, a red square and its circle filled with %2",
              "a colour code, such as #3366ff, then the fill colour")
        .arg(ColourCode(figure->line), fill);
}

} // namespace kreslitko
