/*
 * Shows a canvas's bitmap in a widget. The first call of Canvas() makes the canvas at the device
 * size of that moment, and later resizing leaves its bitmap alone. Changes on the canvas call
 * update(), and paintEvent then draws the whole bitmap.
 */
#include "QtImage.h"

#include "QtCanvas.h"

#include <QPainter>

namespace kreslitko {

QtImage::QtImage(QWidget* parent) : QWidget(parent) {}

QtImage::~QtImage() = default;

TCanvas& QtImage::Canvas() {
    if (!canvas) {
        // The repaint happens when the event loop next runs, after the command has returned.
        canvas = std::make_unique<QtCanvas>(DeviceSize(), *provider, [this] { update(); });
    }
    return *canvas;
}

QSize QtImage::DeviceSize() const {
    return deviceSize.value_or((QSizeF(size()) * devicePixelRatioF()).toSize());
}

QImage QtImage::Bitmap() const {
    return canvas ? canvas->Bitmap() : QImage();
}

void QtImage::paintEvent(QPaintEvent*) {
    if (canvas) {
        QPainter painter(this);
        const QImage& bitmap = canvas->Bitmap();
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(bitmap.size()) / devicePixelRatioF()),
                          bitmap);
    }
}

} // namespace kreslitko
