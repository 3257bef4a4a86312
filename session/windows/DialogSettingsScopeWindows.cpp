// SPDX-License-Identifier: MIT
#include "DialogSettingsScope.h"

#include <windows.h>

namespace kreslitko {

// Qt's native settings on Windows are HKEY_CURRENT_USER\Software\<organization>. While the
// scope lives, HKEY_CURRENT_USER stands, for the whole process, for HKEY_LOCAL_MACHINE\HARDWARE
// opened for reading: it has no "Software" below it, so nothing is found, and nothing can be
// made in it, as the handle may not create keys and a volatile key takes no lasting ones.
DialogSettingsScope::DialogSettingsScope() {
    HKEY hardware = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE", 0, KEY_READ, &hardware) != ERROR_SUCCESS) {
        return;
    }
    redirected = RegOverridePredefKey(HKEY_CURRENT_USER, hardware) == ERROR_SUCCESS;
    // The override holds a handle of its own.
    RegCloseKey(hardware);
}

DialogSettingsScope::~DialogSettingsScope() {
    if (redirected) {
        RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    }
}

} // namespace kreslitko
