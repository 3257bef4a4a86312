// SPDX-License-Identifier: MIT
#include "ExecutablePath.h"

#include <QCoreApplication>
#include <QDir>

#include <windows.h>

#include <vector>

namespace kreslitko {

QString ExecutablePath() {
    // A path may be longer than MAX_PATH; the buffer grows until the whole name fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return QCoreApplication::applicationFilePath();
        }
        if (length < path.size()) {
            return QDir::fromNativeSeparators(
                QString::fromWCharArray(path.data(), static_cast<qsizetype>(length)));
        }
        path.resize(path.size() * 2);
    }
}

} // namespace kreslitko
