// SPDX-License-Identifier: MIT
#pragma once

#include "BitmapAndPainterFactory.h"

#include <QPainter>

namespace kreslitko::testing {

// Fails bitmap creation, or painting from some drawing call on, on demand; counts the painters
// it started and keeps the last one, to tell whether it is still open.
class FaultyBitmapAndPainterFactory : public BitmapAndPainterFactory {
public:
    bool failBitmap = false;
    // Drawing calls still allowed to paint before painting fails; negative: never fail.
    int paintsBeforeFailure = -1;
    int paintersStarted = 0;
    const QPainter* painter = nullptr;

    QImage CreateBitmap(QSize size) override {
        return failBitmap ? QImage() : BitmapAndPainterFactory::CreateBitmap(size);
    }

    bool EnsurePainting(QPainter& painter, QImage& bitmap) override {
        if (paintsBeforeFailure == 0) {
            return false;
        }
        if (paintsBeforeFailure > 0) {
            --paintsBeforeFailure;
        }
        if (!painter.isActive()) {
            ++paintersStarted;
        }
        this->painter = &painter;
        return BitmapAndPainterFactory::EnsurePainting(painter, bitmap);
    }
};

} // namespace kreslitko::testing
