// SPDX-License-Identifier: MIT
#include "CanvasCommands.h"

namespace kreslitko {

void Grafika(TImage& image, bool& stop) {
    stop = false;
    TCanvas& canvas = image.Canvas();
    canvas.MoveTo(50, 100);
    canvas.LineTo(250, 300);
    canvas.SetPenColor(clRed);
    canvas.Rectangle(100, 100, 300, 300);
    canvas.Ellipse(100, 100, 300, 300);
}

void VyberBarvu(TImage& image, TColorDialog& dialog) {
    if (dialog.Execute()) {
        image.Canvas().SetBrushColor(dialog.Color());
    }
}

void Smazat(TImage& image) {
    TCanvas& canvas = image.Canvas();
    const TColor pen = canvas.PenColor();
    const TColor brush = canvas.BrushColor();
    canvas.SetBrushColor(clWhite);
    canvas.SetPenColor(clWhite);
    // If drawing fails here, pen and brush stay white: the colours come back only after.
    canvas.Rectangle(0, 0, image.Width(), image.Height());
    canvas.SetPenColor(pen);
    canvas.SetBrushColor(brush);
}

void NastavStop(bool& stop) {
    stop = true;
}

} // namespace kreslitko
