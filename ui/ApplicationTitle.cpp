/*
 * Cuts the title out of the path by string searches alone.
 */
#include "ApplicationTitle.h"

namespace kreslitko {

QString ApplicationTitle(const QString& executablePath) {
    // Without a slash the index is -1, and mid(0) keeps everything.
    const qsizetype slash = executablePath.lastIndexOf(QLatin1Char('/'));
    QString name = executablePath.mid(slash + 1);
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size()
                                                     : name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

} // namespace kreslitko
