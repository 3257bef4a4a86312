// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace kreslitko {

// Where the system lacks the font family, adds the font file of that name from the "fonts"
// folder beside the program (the Windows package ships the form's font so). Call once the
// application object exists.
void ProvideShippedFont(const QString& family, const QString& fileName);

} // namespace kreslitko
