// SPDX-License-Identifier: MIT
#include "WindowFrame.h"

#include <QWidget>

#include <windows.h>

namespace kreslitko {

void FitOuterFrame(QWidget& window, const QRect& frame) {
    // winId() makes the native window first if there is none yet.
    SetWindowPos(reinterpret_cast<HWND>(window.winId()), nullptr, frame.x(), frame.y(),
                 frame.width(), frame.height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

QRect OuterFrame(const QWidget& window) {
    RECT frame{};
    GetWindowRect(reinterpret_cast<HWND>(window.winId()), &frame);
    // QRect includes its bottom-right corner, RECT does not: left 100 and right 500 give a last
    // column of 499, so width() is 400.
    return {QPoint(frame.left, frame.top), QPoint(frame.right - 1, frame.bottom - 1)};
}

} // namespace kreslitko
