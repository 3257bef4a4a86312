// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QPainter;

namespace kreslitko {

// Makes the picture's bitmap and starts the painter that draws on it: the two steps of drawing
// that can fail when the system runs short of memory.
//
// This is the seam for those failures: they cannot be provoked on a working machine, so tests
// derive from this class to make either step fail on demand.
class BitmapAndPainterFactory {
public:
    BitmapAndPainterFactory() = default;
    BitmapAndPainterFactory(const BitmapAndPainterFactory&) = delete;
    BitmapAndPainterFactory& operator=(const BitmapAndPainterFactory&) = delete;
    virtual ~BitmapAndPainterFactory() = default;

    // A white bitmap of the given size in the format the window paints without conversion; a
    // null image on failure or for an empty size.
    [[nodiscard]] virtual QImage CreateBitmap(QSize size);
    // Called before every drawing call: starts the painter on the bitmap unless it is already
    // painting there. False when painting cannot start.
    virtual bool EnsurePainting(QPainter& painter, QImage& bitmap);
};

} // namespace kreslitko
