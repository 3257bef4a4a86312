// SPDX-License-Identifier: MIT
#pragma once

namespace kreslitko {

// Settles, before the application object exists and before anything of Qt connects to a bus,
// how the process meets the desktop session: only a session bus that already runs and only
// buses of the user's (doc/buses.md), GTK kept to its settings, and the app id.
void PrepareDesktopSession();

} // namespace kreslitko
