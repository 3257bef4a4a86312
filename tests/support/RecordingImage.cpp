// SPDX-License-Identifier: MIT
#include "RecordingImage.h"

namespace kreslitko::testing {

// Makes the canvas on the first Canvas call, while Calls only reads and never creates it.
TCanvas& RecordingImage::Canvas() {
    if (!canvas) {
        canvas.emplace();
    }
    return *canvas;
}

RecordedCalls RecordingImage::Calls() const {
    return canvas ? canvas->Calls() : RecordedCalls{};
}

} // namespace kreslitko::testing
