#include "PictureWidget.h"

#include "BitmapCanvas.h"

#include <QPainter>

namespace kreslitko {

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

PictureWidget::~PictureWidget() = default;

TCanvas& PictureWidget::Canvas() {
    if (!canvas) {
        // The repaint happens when the event loop next runs, after the command has returned.
        canvas = std::make_unique<BitmapCanvas>(size(), *factory, [this] { update(); });
    }
    return *canvas;
}

void PictureWidget::EndPainting() {
    if (canvas) {
        canvas->EndPainting();
    }
}

QImage PictureWidget::Bitmap() const {
    return canvas ? canvas->Bitmap() : QImage();
}

void PictureWidget::paintEvent(QPaintEvent*) {
    if (canvas) {
        QPainter painter(this);
        painter.drawImage(0, 0, canvas->Bitmap());
    }
}

} // namespace kreslitko
