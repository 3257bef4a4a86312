// SPDX-License-Identifier: MIT
#include "ApplicationTitle.h"

#include <QCoreApplication>
#include <QFile>

#include <array>

#include <climits>
#include <unistd.h>

namespace kreslitko {

namespace {

QString ExecutablePath() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) {
        return QCoreApplication::applicationFilePath();
    }
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(length)));
}

} // namespace

QString ApplicationTitle(const QString& executablePath) {
    const QString fileName = executablePath.section(QLatin1Char('/'), -1);
    const QString name = fileName.section(QLatin1Char('.'), 0, 0);
    return name.left(1) + name.mid(1).toLower();
}

QString CurrentApplicationTitle() {
    static const QString title = ApplicationTitle(ExecutablePath());
    return title;
}

} // namespace kreslitko
