// SPDX-License-Identifier: MIT
#include "PictureWidget.h"

#include "BitmapCanvas.h"

#include <QPainter>

namespace kreslitko {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

// Defined here because deleting the canvas needs the complete BitmapCanvas type, which the header
// only declares.
PictureWidget::~PictureWidget() = default;

// If making the canvas throws, the pointer stays empty and the next call tries again.
TCanvas& PictureWidget::Canvas() {
    if (!canvas) {
        // The repaint happens when the event loop next runs, after the command has returned.
        canvas = std::make_unique<BitmapCanvas>(DeviceSize(), *factory, [this] { update(); });
        // A session may have begun before the canvas existed; the remembered flag carries its
        // sharing over.
        canvas->SharePainter(sharedPainter);
    }
    return *canvas;
}

void PictureWidget::SharePainter(bool share) {
    sharedPainter = share;
    if (canvas) {
        canvas->SharePainter(share);
    }
}

QSize PictureWidget::DeviceSize() const {
    return deviceSize.value_or((QSizeF(size()) * devicePixelRatioF()).toSize());
}

QImage PictureWidget::Bitmap() const {
    return canvas ? canvas->Bitmap() : QImage();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (canvas) {
        QPainter painter(this);
        const QImage& bitmap = canvas->Bitmap();
        // Dividing by the ratio keeps one bitmap pixel per device pixel: 617 pixels at ratio 2
        // fill 308.5 logical ones.
        painter.drawImage(QRectF(QPointF(0, 0), QSizeF(bitmap.size()) / devicePixelRatioF()),
                          bitmap);
    }
}

} // namespace kreslitko
