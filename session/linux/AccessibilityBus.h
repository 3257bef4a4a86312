// SPDX-License-Identifier: MIT
#pragma once

#include "FoundBus.h"

#include <QByteArray>

#include <optional>

namespace kreslitko {

// What to put in AT_SPI_BUS_ADDRESS, which Qt takes before any other source and which keeps it
// from reading the root window itself, or nothing to leave Qt's own search as it is. A socket
// file of the user's comes first, the root window's before the session bus's answer; a name in
// the abstract namespace only where no such file is offered, so that a screen reader still
// hears the program. Anything else found is refused with an address that refuses. With nothing
// found, Qt's own search goes on, which finds an accessibility bus that starts later.
std::optional<QByteArray> AccessibilityBusOverride(const FoundBus& rootWindow,
                                                   const FoundBus& sessionBusAnswer);

// Looks for the accessibility bus as the application object is made, on Qt's own X
// connection, before Qt's accessibility bridge could look for one. sessionBusIsPublished: the
// session bus is the one found on the display, whose answer Qt would take as it is on any
// platform. Nothing is changed where AT_SPI_BUS_ADDRESS is set already: that is the user's
// choice. Where the session bus is asked, its answer is taken by SettleTheAccessibilityBus.
void SettleTheAccessibilityBusAtStart(bool sessionBusIsPublished);

// Hands Qt the accessibility bus that the session bus named, once it has answered (within a
// second). Call it before anything makes Qt's bridge: until then the bridge would be given an
// address that refuses.
void SettleTheAccessibilityBus();

} // namespace kreslitko
