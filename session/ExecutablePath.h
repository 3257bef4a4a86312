// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace kreslitko {

// The running program's file, with "/" between its folders, decoded as the file system decodes
// names. Works before the application object exists.
QString ExecutablePath();

} // namespace kreslitko
