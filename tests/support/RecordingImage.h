// SPDX-License-Identifier: MIT
#pragma once

#include "RecordingCanvas.h"

#include <optional>

namespace kreslitko::testing {

// A picture control of a given size whose canvas, made on first access, records its calls.
class RecordingImage : public TImage {
public:
    RecordingImage(int width, int height) : width(width), height(height) {}

    [[nodiscard]] int Width() const override { return width; }
    [[nodiscard]] int Height() const override { return height; }
    TCanvas& Canvas() override;

    [[nodiscard]] bool HasBitmap() const { return canvas.has_value(); }
    // The log so far; empty while no canvas exists.
    [[nodiscard]] RecordedCalls Calls() const;
    // The canvas itself, without creating it; the image must have its bitmap.
    [[nodiscard]] RecordingCanvas& Recorder() { return canvas.value(); }

private:
    int width;
    int height;
    std::optional<RecordingCanvas> canvas;
};

} // namespace kreslitko::testing
