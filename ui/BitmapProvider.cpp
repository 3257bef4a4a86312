/*
 * Makes a bitmap and opens painters on it, reporting failure through a null image or false, not by
 * throwing.
 */
#include "BitmapProvider.h"

#include <QPainter>

namespace kreslitko {

QImage BitmapProvider::CreateBitmap(QSize size) {
    QImage bitmap(size, QImage::Format_RGB32);
    if (!bitmap.isNull()) {
        bitmap.fill(Qt::white);
    }
    return bitmap;
}

bool BitmapProvider::BeginPainting(QPainter& painter, QImage& bitmap) {
    return painter.begin(&bitmap);
}

} // namespace kreslitko
