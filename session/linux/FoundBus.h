// SPDX-License-Identifier: MIT
#pragma once

#include "BusAddress.h"

#include <QByteArray>

namespace kreslitko {

// A bus address found where another program can write it: published on the X display, on the
// X root window, or in a bus's answer.
struct FoundBus {
    enum class Kind {
        None,     // nothing there
        UsersOwn, // a socket file that stays the user's, whose server runs as this user
        // A name in the abstract namespace whose server runs as this user now. No permission
        // guards such a name: once that server ends, any user may take it up.
        UsersAbstract,
        Foreign, // anything else, which libdbus or Qt would connect to as it is
    };
    Kind kind = Kind::None;
    // For a socket of the user's, the address of the very socket checked, as libdbus reads it.
    QByteArray address;

    bool operator==(const FoundBus&) const = default;
};

// The address checked by the one rule for every address that another program could have
// written; the guid, where required, is left out of what is handed on.
FoundBus CheckedBusAddress(const QByteArray& address, Guid guid);

} // namespace kreslitko
