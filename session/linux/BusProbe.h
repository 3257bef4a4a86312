// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

namespace kreslitko {

// What a session bus says of itself to a client of its own.
struct BusProbe {
    // Its server runs as this user and took this client on as a bus does.
    bool usersOwn = false;
    // Its answer to where the accessibility bus is; empty where none runs yet (the bus is not
    // asked to start one).
    QByteArray accessibilityBusAddress;
};

// Connects to the bus at address, checks its server's user before saying anything, registers
// and asks for the accessibility bus. Blocks as long as the bus takes to answer, which may be
// for good: the caller bounds it (WithinBound).
BusProbe ProbeBus(const QByteArray& address);

} // namespace kreslitko
