#pragma once

#include "BitmapAndPainterFactory.h"
#include "DrawingSurface.h"

#include <QWidget>

#include <memory>

namespace kreslitko {

class BitmapCanvas;

// The picture control. It paints nothing, so the form shows through, until its canvas is
// first asked for; then it holds a white bitmap of its size at that moment, for good, and
// paints it 1:1 at its top-left corner.
class PictureWidget : public QWidget, public TImage {
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent = nullptr);
    ~PictureWidget() override;

    [[nodiscard]] int Width() const override { return width(); }
    [[nodiscard]] int Height() const override { return height(); }
    // Throws std::runtime_error when the bitmap cannot be made.
    TCanvas& Canvas() override;

    // Ends the painter that the drawing since the last call has kept open; a command ends it
    // when it returns, so the repaint shows the whole result.
    void EndPainting();

    [[nodiscard]] bool HasBitmap() const { return canvas != nullptr; }
    // Null until the canvas exists, and for an empty picture. Ends the painter first.
    [[nodiscard]] QImage Bitmap() const;

    // Where the bitmap and painters come from; the factory must outlive the image.
    void SetBitmapAndPainterFactory(BitmapAndPainterFactory& factory) { this->factory = &factory; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    BitmapAndPainterFactory defaultFactory;
    BitmapAndPainterFactory* factory = &defaultFactory;
    std::unique_ptr<BitmapCanvas> canvas;
};

} // namespace kreslitko
