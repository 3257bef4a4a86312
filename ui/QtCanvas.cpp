/*
 * Draws lines, rectangles and ellipses into a bitmap in memory. Each drawing call hands its shape
 * to Paint, which opens a new painter, gives it the stored colours, draws, ends it and reports the
 * change. The position and colours are kept in the canvas because no painter outlasts a call.
 */
#include "QtCanvas.h"

#include "BitmapProvider.h"
#include "ColorConversion.h"

#include <QPainter>

#include <stdexcept>
#include <string>
#include <utility>

namespace kreslitko {

namespace {

// The pixels X1 .. X2 - 1 and Y1 .. Y2 - 1: a one-pixel outline of QPainter covers the
// rectangle's width plus one, so the outline stays inside the box.
QRect InsideBox(int X1, int Y1, int X2, int Y2) {
    return {X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1};
}

} // namespace

QtCanvas::QtCanvas(QSize size, BitmapProvider& provider, std::function<void()> changed)
    : provider(provider), changed(std::move(changed)), bitmap(provider.CreateBitmap(size)) {
    if (bitmap.isNull()) {
        throw std::runtime_error("Not enough memory for a picture of " +
                                 std::to_string(size.width()) + " x " +
                                 std::to_string(size.height()) + " pixels");
    }
    // Called through the member, as the parameter of that name was moved from.
    this->changed();
}

void QtCanvas::MoveTo(int X, int Y) {
    position = {X, Y};
}

void QtCanvas::LineTo(int X, int Y) {
    const QPoint end{X, Y};
    Paint([&](QPainter& painter) { painter.drawLine(position, end); });
    // Moves on only after Paint has succeeded; if it throws, the old position stays.
    position = end;
}

void QtCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Paint([&](QPainter& painter) { painter.drawRect(InsideBox(X1, Y1, X2, Y2)); });
}

void QtCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Paint([&](QPainter& painter) { painter.drawEllipse(InsideBox(X1, Y1, X2, Y2)); });
}

void QtCanvas::Paint(const std::function<void(QPainter&)>& draw) {
    QPainter painter;
    if (!provider.BeginPainting(painter, bitmap)) {
        throw std::runtime_error("Cannot draw on the picture");
    }
    painter.setPen(QPen(ToQColor(pen), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(ToQColor(brush));
    draw(painter);
    // Ended before the report, so that whoever is told finds the drawing complete in the bitmap.
    painter.end();
    changed();
}

} // namespace kreslitko
