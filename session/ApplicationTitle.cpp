// SPDX-License-Identifier: MIT
#include "ApplicationTitle.h"

#include "ExecutablePath.h"

namespace kreslitko {

// Cuts the title out of a path and keeps this process's own in a static.
QString ApplicationTitle(const QString& executablePath) {
    const QString fileName = executablePath.section(QLatin1Char('/'), -1);
    // ".hidden" leaves an empty name here, and so an empty title.
    const QString name = fileName.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString CurrentApplicationTitle() {
    static const QString title = ApplicationTitle(ExecutablePath());
    return title;
}

} // namespace kreslitko
