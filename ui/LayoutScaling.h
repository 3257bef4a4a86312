#pragma once

#include <QRect>

namespace kreslitko {

// The form was laid out at 96 pixels per inch with an 11-pixel font whose line height is 13.

// The form font's pixel size on a screen of the given logical resolution.
int FormFontPixelSize(int dotsPerInch);

// A control's designed geometry rescaled by lineHeight / 13: both edges are scaled, halves
// away from zero, and the size follows from them. Unchanged when the line height is 13.
QRect ScaleControl(const QRect& designed, int lineHeight);

} // namespace kreslitko
