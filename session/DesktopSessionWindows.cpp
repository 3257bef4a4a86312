// SPDX-License-Identifier: MIT
#include "DesktopSession.h"

#include "Accessibility.h"

namespace kreslitko {

// Windows has no session bus, GTK or app id to settle: Qt's own UI Automation serves screen
// readers, and what Qt's dialogs store is kept away per dialog (DialogSettingsScope).
void PrepareDesktopSession(const QString& windowName, const QString& imageName) {
    InstallAccessibleFactory(windowName, imageName);
}

} // namespace kreslitko
