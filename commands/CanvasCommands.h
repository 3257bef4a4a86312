// SPDX-License-Identifier: MIT
#pragma once

#include "DrawingSurface.h"
#include "TColorDialog.h"

namespace kreslitko {

// Clears stop, then draws a diagonal line with the current pen and a red-outlined square with
// its inscribed circle, both filled with the current brush. Leaves the pen red.
void Grafika(TImage& image, bool& stop);

// Lets the user choose the fill colour; the canvas is touched only on a confirmed choice.
void VyberBarvu(TImage& image, TColorDialog& dialog);

// Clears the whole picture to white and puts pen and brush colours back afterwards.
void Smazat(TImage& image);

// Records a stop request.
void NastavStop(bool& stop);

} // namespace kreslitko
