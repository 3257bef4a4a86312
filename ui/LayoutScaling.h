// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

namespace kreslitko {

// The form was laid out at 96 pixels per inch with an 11-pixel font whose line height is 13.

// The resolution the layout follows, in device pixels per inch: the screen's logical
// resolution times its device pixels per logical pixel. That ratio is 1 on X11, where Qt's
// scaling is off, and the output's scale on Wayland, so that an output of scale 2 gets the
// layout of an X11 screen at 192 dpi.
int LayoutDotsPerInch(double logicalDotsPerInch, double devicePixelRatio);

// A geometry in device pixels in the logical pixels that widgets are placed in; each edge is
// rounded to the nearest logical pixel.
QRect ToLogicalPixels(const QRect& device, double devicePixelRatio);

// The form font's pixel size on a screen of the given logical resolution.
int FormFontPixelSize(int dotsPerInch);

// A control's designed geometry rescaled by lineHeight / 13: both edges are scaled, halves
// away from zero, and the size follows from them. Unchanged when the line height is 13.
QRect ScaleControl(const QRect& designed, int lineHeight);

} // namespace kreslitko
