#pragma once

#include "BitmapProvider.h"

namespace kreslitko::testing {

// Fails bitmap creation, or every painter start after a number of successful ones, on demand.
class FaultyBitmapProvider : public BitmapProvider {
public:
    bool failBitmap = false;
    // Painter starts still allowed before they fail; negative: never fail.
    int paintsBeforeFailure = -1;

    QImage CreateBitmap(QSize size) override {
        return failBitmap ? QImage() : BitmapProvider::CreateBitmap(size);
    }

    bool BeginPainting(QPainter& painter, QImage& bitmap) override {
        if (paintsBeforeFailure == 0) {
            return false;
        }
        if (paintsBeforeFailure > 0) {
            --paintsBeforeFailure;
        }
        return BitmapProvider::BeginPainting(painter, bitmap);
    }
};

} // namespace kreslitko::testing
