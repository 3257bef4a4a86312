// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace kreslitko {

// Shows the program's main window as the platform shows a program's first window. On Windows a
// window of the application's own, which shows nothing, carries the task-bar button with the
// main window's icon text (the application title) and the application's icon, and owns the
// main window, which has no button of its own; minimising the main window minimises the
// application to that button, and restoring it from there shows the main window again; the
// first show follows the request the program was launched with (normal, minimised or
// maximised). Elsewhere it is a plain show.
void ShowMainWindow(QWidget& window);

} // namespace kreslitko
