// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

namespace kreslitko {

// An accessibility bus address found where another program can write it: on the X root
// window, or in a session bus's answer.
struct FoundBus {
    enum class Kind {
        None,     // nothing there
        UsersOwn, // a local socket whose server runs as this user
        Foreign,  // anything else, which Qt's bridge would connect to as it is
    };
    Kind kind = Kind::None;
    QByteArray address;

    bool operator==(const FoundBus&) const = default;
};

FoundBus CheckedBusAddress(const QByteArray& address);

// What to put in AT_SPI_BUS_ADDRESS, which Qt takes before any other source, or nothing to
// leave Qt's own search as it is. Qt connects to an address on the root window at once, so one
// of the user's is named outright and a foreign one gives way to the session bus's own answer
// or, without one, to an address that refuses; a foreign answer of the session bus is refused
// likewise.
std::optional<QByteArray> AccessibilityBusOverride(const FoundBus& rootWindow,
                                                   const FoundBus& sessionBusAnswer);

// Has the accessibility bus settled as the application object is made, on Qt's own X
// connection, before Qt's accessibility bridge could look for one. publishedBusAnswer is what
// the session bus found on the display answered, where the session bus is that one. Nothing is
// changed where AT_SPI_BUS_ADDRESS is set already: that is the user's choice.
void SettleTheAccessibilityBusAtStart(std::optional<QByteArray> publishedBusAnswer);

} // namespace kreslitko
