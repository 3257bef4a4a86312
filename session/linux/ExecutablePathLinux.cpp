// SPDX-License-Identifier: MIT
#include "ExecutablePath.h"

#include "RemovedFileMark.h"

#include <QCoreApplication>
#include <QFile>

#include <array>

#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace kreslitko {

namespace {

// The kernel names a running file that has since been removed, or replaced by an upgrade, with
// " (deleted)" after its path; the file's link count then tells the mark from a real name.
bool RunningFileRemoved() {
    struct stat status = {};
    return stat("/proc/self/exe", &status) == 0 && status.st_nlink == 0;
}

} // namespace

QString ExecutablePath() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) {
        return QCoreApplication::applicationFilePath();
    }
    return QFile::decodeName(WithoutRemovedMark(
        QByteArray(path.data(), static_cast<qsizetype>(length)), RunningFileRemoved()));
}

} // namespace kreslitko
