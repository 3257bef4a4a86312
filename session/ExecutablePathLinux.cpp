// SPDX-License-Identifier: MIT
#include "ExecutablePath.h"

#include <QCoreApplication>
#include <QFile>

#include <array>

#include <climits>
#include <unistd.h>

namespace kreslitko {

// Resolves the kernel's link to the running binary, with Qt's answer as the fallback.
QString ExecutablePath() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) {
        return QCoreApplication::applicationFilePath();
    }
    // readlink writes no terminating null, so the length must bound the bytes.
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(length)));
}

} // namespace kreslitko
