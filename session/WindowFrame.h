// SPDX-License-Identifier: MIT
#pragma once

#include <QRect>

class QWidget;

namespace kreslitko {

// Gives a top-level window that the window system has framed the outer rectangle given, frame
// and caption bar included. X11 window managers have already put the frame where Qt moved the
// window, so there only the size is set; on Windows the whole rectangle is the window's, as
// GetWindowRect reads it (Qt's own placement there leaves room for borders that only Windows'
// compositor draws, invisibly).
void FitOuterFrame(QWidget& window, const QRect& frame);

// The window's outer rectangle as the window system reads it: on Windows, GetWindowRect's.
QRect OuterFrame(const QWidget& window);

} // namespace kreslitko
