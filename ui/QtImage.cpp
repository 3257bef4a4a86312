#include "QtImage.h"

#include "QtCanvas.h"

#include <QPainter>

namespace kreslitko {

QtImage::QtImage(QWidget* parent) : QWidget(parent) {}

QtImage::~QtImage() = default;

TCanvas& QtImage::Canvas() {
    if (!canvas) {
        // The repaint happens when the event loop next runs, after the command has returned.
        canvas = std::make_unique<QtCanvas>(size(), *provider, [this] { update(); });
    }
    return *canvas;
}

QImage QtImage::Bitmap() const {
    return canvas ? canvas->Bitmap() : QImage();
}

void QtImage::paintEvent(QPaintEvent*) {
    if (canvas) {
        QPainter painter(this);
        painter.drawImage(0, 0, canvas->Bitmap());
    }
}

} // namespace kreslitko
