#pragma once

#include <QImage>

class QPainter;

namespace kreslitko {

// Makes the picture's bitmap and starts painting on it. Both can fail when the system runs
// short of memory; tests derive from this to make them fail on demand.
class BitmapProvider {
public:
    BitmapProvider() = default;
    BitmapProvider(const BitmapProvider&) = delete;
    BitmapProvider& operator=(const BitmapProvider&) = delete;
    virtual ~BitmapProvider() = default;

    // A white bitmap of the given size in the display's format; a null image on failure.
    [[nodiscard]] virtual QImage CreateBitmap(QSize size);
    // False when painting cannot start.
    virtual bool BeginPainting(QPainter& painter, QImage& bitmap);
};

} // namespace kreslitko
