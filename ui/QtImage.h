#pragma once

#include "BitmapProvider.h"
#include "DrawingSurface.h"

#include <QWidget>

#include <memory>
#include <optional>

namespace kreslitko {

class QtCanvas;

// The picture control. It paints nothing, so the form shows through, until its canvas is
// first asked for; then it holds a white bitmap of its size at that moment, for good, and
// paints it 1:1 at its top-left corner.
class QtImage : public QWidget, public TImage {
    Q_OBJECT

public:
    explicit QtImage(QWidget* parent = nullptr);
    ~QtImage() override;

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
    // Null until the canvas exists.
    [[nodiscard]] QImage Bitmap() const;

    // Where the bitmap and painters come from; the provider must outlive the image.
    void SetBitmapProvider(BitmapProvider& provider) { this->provider = &provider; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QSize DeviceSize() const;

    BitmapProvider defaultProvider;
    BitmapProvider* provider = &defaultProvider;
    std::unique_ptr<QtCanvas> canvas;
    std::optional<QSize> deviceSize;
};

} // namespace kreslitko
