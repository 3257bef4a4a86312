// SPDX-License-Identifier: MIT
#include "ShippedFont.h"

#include "ExecutablePath.h"

#include <QFileInfo>
#include <QFontDatabase>

namespace kreslitko {

// An installed family wins over the shipped file, which is otherwise looked for from the
// executable's own folder and registered for this process only.
void ProvideShippedFont(const QString& family, const QString& fileName) {
    if (QFontDatabase::hasFamily(family)) {
        return;
    }
    const QString folder = QFileInfo(ExecutablePath()).absolutePath();
    QFontDatabase::addApplicationFont(folder + QStringLiteral("/fonts/") + fileName);
}

} // namespace kreslitko
