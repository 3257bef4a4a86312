// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace kreslitko {

// Settles, before the application object exists and before anything of Qt connects to a bus,
// how the process meets the desktop session: only a session bus that already runs, GTK kept to
// its settings, Qt's dialog settings kept out of the user's files, the accessible interfaces of
// the top-level widget named windowName and of the widget named imageName, and the app id.
void PrepareDesktopSession(const QString& windowName, const QString& imageName);

} // namespace kreslitko
