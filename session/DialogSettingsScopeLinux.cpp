// SPDX-License-Identifier: MIT
#include "DialogSettingsScope.h"

namespace kreslitko {

// PrepareDesktopSession has pointed every settings path at /dev/null for the whole run.
DialogSettingsScope::DialogSettingsScope() = default;
DialogSettingsScope::~DialogSettingsScope() = default;

} // namespace kreslitko
