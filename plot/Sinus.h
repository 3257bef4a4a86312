// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"
#include "Extended.h"

namespace kreslitko {

// Maps the world window [-2.5, 5] x [-1.5, 3] onto the whole picture and draws, with the
// canvas's current pen, the segment from (-2, 2) to (4, -1) and then y = sin x as a chain of
// 100 segments. Adds to what the picture shows; reads and sets nothing else of the canvas.
// Arithmetic is SoftExtended or HardwareExtended; both give the same pixels.
template <ExtendedArithmetic Arithmetic> void SinusWith(TImage& image);

inline void Sinus(TImage& image) {
    SinusWith<Extended>(image);
}

} // namespace kreslitko
