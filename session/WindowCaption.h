// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace kreslitko {

// Qt gives a window without a title the application's name instead (".hidden" for an
// executable named so). This writes the empty caption straight to the window system, for a
// window whose title is empty; call it once the window exists and before it is shown.
void ShowEmptyCaption(QWidget& window);

} // namespace kreslitko
