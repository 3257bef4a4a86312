// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace kreslitko {

// The path in the executable's link, without the mark the kernel puts after the path of a
// running file that has been removed or replaced since.
QByteArray WithoutRemovedMark(const QByteArray& link, bool fileRemoved);

} // namespace kreslitko
