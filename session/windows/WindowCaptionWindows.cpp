// SPDX-License-Identifier: MIT
#include "WindowCaption.h"

#include <QWidget>

#include <windows.h>

namespace kreslitko {

// Qt sets the caption as the window is made and when the title changes, so an empty one set
// after that stays.
void ShowEmptyCaption(QWidget& window) {
    SetWindowTextW(reinterpret_cast<HWND>(window.winId()), L"");
}

} // namespace kreslitko
