// SPDX-License-Identifier: MIT
#pragma once

namespace kreslitko {

// Makes Qt's screen-reader bridge serve the accessibility bus it connected to as the application
// object was made. Qt 6.4's bridge, given its bus outright (AT_SPI_BUS_ADDRESS or the root
// window's AT_SPI_BUS), connects, but hears that it is enabled before it listens, and so never
// registers: no screen reader finds the program. Call it right after the application object is
// made, before any event is processed. Where the bridge is serving already, or is not connected,
// nothing is changed. (Qt 6.8 tells its bridge on the first turn of the event loop; there the
// bridge is told a moment earlier what it would be told anyway.) Returns whether the bridge was
// told.
bool CatchUpTheAccessibilityBridge();

} // namespace kreslitko
