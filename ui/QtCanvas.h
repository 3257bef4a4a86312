#pragma once

#include "DrawingSurface.h"

#include <QImage>
#include <QPoint>

#include <functional>

class QPainter;

namespace kreslitko {

class BitmapProvider;

// The drawing surface on a QImage: aliased, one-pixel solid pen whose square cap covers both
// ends of a line, solid brush. Every change is reported through changed().
class QtCanvas : public TCanvas {
public:
    // Throws std::runtime_error when the bitmap cannot be made.
    QtCanvas(QSize size, BitmapProvider& provider, std::function<void()> changed);

    void MoveTo(int X, int Y) override;
    void LineTo(int X, int Y) override;
    void Rectangle(int X1, int Y1, int X2, int Y2) override;
    void Ellipse(int X1, int Y1, int X2, int Y2) override;

    [[nodiscard]] TColor PenColor() const override { return pen; }
    void SetPenColor(TColor color) override { pen = color; }
    [[nodiscard]] TColor BrushColor() const override { return brush; }
    void SetBrushColor(TColor color) override { brush = color; }

    [[nodiscard]] const QImage& Bitmap() const { return bitmap; }

private:
    // Runs draw on a painter set up with the pen and brush; throws when painting cannot start.
    void Paint(const std::function<void(QPainter&)>& draw);

    BitmapProvider& provider;
    std::function<void()> changed;
    QImage bitmap;
    QPoint position;
    TColor pen = clBlack;
    TColor brush = clWhite;
};

} // namespace kreslitko
