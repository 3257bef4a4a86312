// SPDX-License-Identifier: MIT
#include "RemovedFileMark.h"

namespace kreslitko {

// Cuts the ending only where fileRemoved is set, so a real name ending in it survives.
QByteArray WithoutRemovedMark(const QByteArray& link, bool fileRemoved) {
    const QByteArray mark = " (deleted)";
    return fileRemoved && link.endsWith(mark) ? link.chopped(mark.size()) : link;
}

} // namespace kreslitko
