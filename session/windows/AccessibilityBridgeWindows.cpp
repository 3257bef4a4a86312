// SPDX-License-Identifier: MIT
#include "AccessibilityBridge.h"

namespace kreslitko {

// Qt serves screen readers on Windows through UI Automation, which has no bus to miss.
bool CatchUpTheAccessibilityBridge() {
    return false;
}

} // namespace kreslitko
