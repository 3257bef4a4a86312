// SPDX-License-Identifier: MIT
#include "DesktopSession.h"

namespace kreslitko {

// Windows has no session bus, GTK or app id to settle: Qt's own UI Automation serves screen
// readers.
void PrepareDesktopSession() {}

} // namespace kreslitko
