// SPDX-License-Identifier: MIT
#include "DialogSettingsScope.h"

#include <QSettings>

namespace kreslitko {

// Every settings path leads where no file can exist. It is left so after the scope: this
// program has no settings of its own, and Qt offers no way to read the old paths back.
DialogSettingsScope::DialogSettingsScope() {
    const QString nowhere = QStringLiteral("/dev/null");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        QSettings::setPath(format, QSettings::UserScope, nowhere);
        QSettings::setPath(format, QSettings::SystemScope, nowhere);
    }
}

DialogSettingsScope::~DialogSettingsScope() = default;

} // namespace kreslitko
