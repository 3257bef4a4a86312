// SPDX-License-Identifier: MIT
#include "ApplicationWindow.h"

#include <QWidget>

namespace kreslitko {

// Desktops on Linux give the main window its own task-bar entry, titled with its icon text.
void ShowMainWindow(QWidget& window) {
    window.show();
}

} // namespace kreslitko
