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
// " (deleted)" after its path. Whether the path still names the running file tells the mark
// from a real name; the link count cannot, since another hard link may keep the file alive.
bool PathNamesTheRunningFile(const QByteArray& path) {
    struct stat running = {};
    struct stat named = {};
    return stat("/proc/self/exe", &running) == 0 && stat(path.constData(), &named) == 0 &&
           named.st_dev == running.st_dev && named.st_ino == running.st_ino;
}

} // namespace

QString ExecutablePath() {
    std::array<char, PATH_MAX> path{};
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0) {
        return QCoreApplication::applicationFilePath();
    }
    const QByteArray link(path.data(), static_cast<qsizetype>(length));
    return QFile::decodeName(WithoutRemovedMark(link, !PathNamesTheRunningFile(link)));
}

} // namespace kreslitko
