// SPDX-License-Identifier: MIT
#include "DesktopSession.h"

namespace kreslitko {

// Windows has no session bus, GTK or app id to settle: Qt's own UI Automation serves screen
// readers, and what Qt's dialogs store is kept away per dialog (DialogSettingsScope).
void PrepareDesktopSession() {}

} // namespace kreslitko
