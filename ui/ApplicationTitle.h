#pragma once

#include <QString>

namespace kreslitko {

// The title shown on the task bar and on error boxes, made from the executable's path: the
// file name without its directory, cut at its first ".", every character after the first in
// lower case ("C:/APPS/GRAPH.EXE" gives "Graph").
QString ApplicationTitle(const QString& executablePath);

} // namespace kreslitko
