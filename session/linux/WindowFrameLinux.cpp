// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QWidget>

namespace kreslitko {

// Works in outer-frame sizes: with side borders of 10 pixels together, a frame 800 wide resizes
// the window to 790.
void FitOuterFrame(QWidget& window, const QRect& frame) {
    window.resize(frame.size() - (window.frameGeometry().size() - window.size()));
}

QRect OuterFrame(const QWidget& window) {
    return window.frameGeometry();
}

} // namespace kreslitko
