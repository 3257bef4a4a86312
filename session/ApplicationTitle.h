// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace kreslitko {

// The title shown on the task bar and on error boxes, made from the executable's path: the
// file name without its directory, cut at its first ".", every character after the first in
// lower case ("C:/APPS/GRAPH.EXE" gives "Graph").
QString ApplicationTitle(const QString& executablePath);

// This program's title, from the executable's path decoded as the file system decodes names.
// Qt's applicationFilePath() is empty for a name that is not valid in that encoding. Taken at
// the first call, which the form makes as it is built: an upgrade that replaces the file while
// the program runs would otherwise make it "kreslitko (deleted)".
QString CurrentApplicationTitle();

} // namespace kreslitko
