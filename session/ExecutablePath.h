// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace kreslitko {

// The running program's file, with "/" between its folders, decoded as the file system decodes
// names. Works before the application object exists; where the platform cannot say, it is
// Qt's own answer, which is empty before then.
QString ExecutablePath();

} // namespace kreslitko
