// SPDX-License-Identifier: MIT
#include "BitmapAndPainterFactory.h"

#include <QPainter>

namespace kreslitko {

QImage BitmapAndPainterFactory::CreateBitmap(QSize size) {
    // The backing store of a 24-bit X11 window and of the offscreen platform is RGB32, so the
    // repaint copies the bitmap as it is.
    QImage bitmap(size, QImage::Format_RGB32);
    if (!bitmap.isNull()) {
        bitmap.fill(Qt::white);
    }
    return bitmap;
}

bool BitmapAndPainterFactory::EnsurePainting(QPainter& painter, QImage& bitmap) {
    return painter.isActive() || painter.begin(&bitmap);
}

} // namespace kreslitko
