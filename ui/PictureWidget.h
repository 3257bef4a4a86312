// SPDX-License-Identifier: MIT
#pragma once

#include "BitmapAndPainterFactory.h"
#include "DrawingSurface.h"

#include <QWidget>

#include <memory>
#include <optional>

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

    // In device pixels: the bitmap has one pixel per device pixel, so that lines stay one
    // device pixel thin on a scaled Wayland output.
    [[nodiscard]] int Width() const override { return DeviceSize().width(); }
    [[nodiscard]] int Height() const override { return DeviceSize().height(); }
    // The size in device pixels where the layout gives one that whole logical pixels cannot
    // hold (617 device pixels are 308.5 logical ones at scale 2); else the widget's size.
    void SetDeviceSize(QSize size) { deviceSize = size; }
    // Throws std::runtime_error when the bitmap cannot be made.
    TCanvas& Canvas() override;

    [[nodiscard]] bool HasBitmap() const { return canvas != nullptr; }
    // Null until the canvas exists, and for an empty picture. Complete outside a drawing
    // session (DrawingSession.h); a copy taken during one may go on changing.
    [[nodiscard]] QImage Bitmap() const;

    // Where the bitmap and painters come from; the factory must outlive the image.
    void SetBitmapAndPainterFactory(BitmapAndPainterFactory& factory) { this->factory = &factory; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    friend class DrawingSession;
    void SharePainter(bool share);
    [[nodiscard]] QSize DeviceSize() const;

    BitmapAndPainterFactory defaultFactory;
    BitmapAndPainterFactory* factory = &defaultFactory;
    std::unique_ptr<BitmapCanvas> canvas;
    std::optional<QSize> deviceSize;
    bool sharedPainter = false;
};

} // namespace kreslitko
