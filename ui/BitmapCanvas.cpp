// SPDX-License-Identifier: MIT
#include "BitmapCanvas.h"

#include "BitmapAndPainterFactory.h"
#include "QtColorConversion.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace kreslitko {

namespace {

// The pixels X1 .. X2 - 1 and Y1 .. Y2 - 1: a one-pixel outline of QPainter covers the
// rectangle's width plus one, so the outline stays inside the box.
QRect InsideBox(int X1, int Y1, int X2, int Y2) {
    // The box 0, 0, 10, 10 gives a 9 x 9 rectangle, whose outline covers pixels 0 to 9.
    return {X1, Y1, X2 - X1 - 1, Y2 - Y1 - 1};
}

} // namespace

BitmapCanvas::BitmapCanvas(QSize size, BitmapAndPainterFactory& factory,
                           std::function<void()> changed)
    : factory(factory), changed(std::move(changed)), bitmap(factory.CreateBitmap(size)) {
    // A null bitmap counts as a failure only for a size that has pixels.
    if (bitmap.isNull() && !size.isEmpty()) {
        throw std::runtime_error("Not enough memory for a picture of " +
                                 std::to_string(size.width()) + " x " +
                                 std::to_string(size.height()) + " pixels");
    }
    // The parameter of the same name was moved from above, so the call must go through the member.
    this->changed();
}

template <typename Drawing> void BitmapCanvas::Draw(const Drawing& draw) {
    if (bitmap.isNull()) {
        return; // an empty picture: everything is clipped away
    }
    // Read before EnsurePainting, after which the painter is active either way.
    const bool starting = !painter.isActive();
    if (!factory.EnsurePainting(painter, bitmap)) {
        throw std::runtime_error("Cannot draw on the picture");
    }
    // A newly begun painter has Qt's default pen and brush, so the stored colours are applied each
    // time one starts. Later calls on a shared painter skip this, and the colour setters keep it
    // up to date.
    if (starting) {
        ApplyPen();
        ApplyBrush();
        changed();
    }
    draw();
    if (!sharedPainter) {
        painter.end();
    }
}

void BitmapCanvas::MoveTo(int X, int Y) {
    position = {X, Y};
}

void BitmapCanvas::LineTo(int X, int Y) {
    const QPoint end{X, Y};
    Draw([&] { painter.drawLine(position, end); });
    // Reached only if Draw did not throw, so a failed line leaves the position where it was.
    position = end;
}

void BitmapCanvas::Rectangle(int X1, int Y1, int X2, int Y2) {
    Draw([&] { painter.drawRect(InsideBox(X1, Y1, X2, Y2)); });
}

void BitmapCanvas::Ellipse(int X1, int Y1, int X2, int Y2) {
    Draw([&] { painter.drawEllipse(InsideBox(X1, Y1, X2, Y2)); });
}

void BitmapCanvas::SetPenColor(TColor color) {
    pen = color;
    // Without an open painter the colour is only stored, and Draw applies it when the next one
    // starts.
    if (painter.isActive()) {
        ApplyPen();
    }
}

void BitmapCanvas::SetBrushColor(TColor color) {
    brush = color;
    if (painter.isActive()) {
        ApplyBrush();
    }
}

void BitmapCanvas::SharePainter(bool share) {
    sharedPainter = share;
    // Turning sharing on opens nothing here; the next drawing call does.
    if (!share && painter.isActive()) {
        painter.end();
    }
}

void BitmapCanvas::ApplyPen() {
    painter.setPen(QPen(ToQColor(pen), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
}

void BitmapCanvas::ApplyBrush() {
    painter.setBrush(ToQColor(brush));
}

} // namespace kreslitko
