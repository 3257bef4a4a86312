// SPDX-License-Identifier: MIT
#pragma once

#include <QFile>

// A size field of /proc/self/status ("VmRSS", "VmHWM"), in kilobytes; -1 when unreadable.
inline long ProcStatusKilobytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray prefix = field + ':';
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(prefix)) {
            return line.mid(prefix.size()).trimmed().split(' ').front().toLong();
        }
    }
    return -1;
}
