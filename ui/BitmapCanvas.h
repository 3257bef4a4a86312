// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"

#include <QImage>
#include <QPainter>
#include <QPoint>

#include <functional>

namespace kreslitko {

class BitmapAndPainterFactory;

// The drawing surface on a QImage: aliased, one-pixel solid pen whose square cap covers both
// ends of a line, solid brush. Each drawing call paints with a painter of its own, ended before
// it returns, unless the painter is shared; changed() is called once for each painter.
class BitmapCanvas : public TCanvas {
public:
    // Throws std::runtime_error when the bitmap cannot be made. An empty size gives an empty
    // bitmap, which clips every drawing away.
    BitmapCanvas(QSize size, BitmapAndPainterFactory& factory, std::function<void()> changed);

    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;

    [[nodiscard]] TColor PenColor() const override { return pen; }
    void SetPenColor(TColor color) override;
    [[nodiscard]] TColor BrushColor() const override { return brush; }
    void SetBrushColor(TColor color) override;

    // While shared, one painter serves the drawing calls from the first of them on; ending the
    // sharing ends it.
    void SharePainter(bool share);
    // Holds everything drawn, unless a shared painter is still open: what that has drawn may
    // not all be in the bitmap yet.
    [[nodiscard]] const QImage& Bitmap() const { return bitmap; }

private:
    // Runs draw on the open painter, starting it if need be, and ends it unless it is shared;
    // throws when painting cannot start.
    template <typename Drawing> void Draw(const Drawing& draw);
    void ApplyPen();
    void ApplyBrush();

    BitmapAndPainterFactory& factory;
    std::function<void()> changed;
    QImage bitmap;
    QPainter painter;
    QPoint position;
    TColor pen = clBlack;
    TColor brush = clWhite;
    bool sharedPainter = false;
};

} // namespace kreslitko
