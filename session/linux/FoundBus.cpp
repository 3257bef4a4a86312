// SPDX-License-Identifier: MIT
#include "FoundBus.h"

#include "SocketPeer.h"

#include <unistd.h>

namespace kreslitko {

FoundBus CheckedBusAddress(const QByteArray& address, Guid guid) {
    if (address.isEmpty()) {
        return {};
    }
    const auto socket = DaemonSocket(address, guid);
    // The path is checked first: then no other user can swap the file between the server's
    // check and libdbus's own connection, which looks it up again.
    const bool staysPut = socket && (socket->abstract || PathStaysUsers(socket->name, getuid()));
    if (!staysPut || !ServerRunsAs(*socket, getuid())) {
        return {FoundBus::Kind::Foreign, address};
    }
    return {socket->abstract ? FoundBus::Kind::UsersAbstract : FoundBus::Kind::UsersOwn,
            UnixSocketAddress(*socket)};
}

} // namespace kreslitko
