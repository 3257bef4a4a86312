// SPDX-License-Identifier: MIT
#pragma once

#include "BusAddress.h"

#include <sys/types.h>

namespace kreslitko {

// Whether the process at the other end of the connected local socket runs as user, as the
// kernel recorded it when that process made its end (SO_PEERCRED): no other user can pass.
bool PeerRunsAs(int socket, uid_t user);

// Whether a server listens on the socket and runs as user. Connecting to a local socket does
// not wait: where the server's queue is full, or nothing listens, the answer is no.
bool ServerRunsAs(const UnixSocketName& socket, uid_t user);

} // namespace kreslitko
