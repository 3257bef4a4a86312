// SPDX-License-Identifier: MIT
#pragma once

#include "BusAddress.h"

#include <sys/types.h>

namespace kreslitko {

// Whether the process at the other end of the connected local socket runs as user, as the
// kernel recorded it when that process made its end (SO_PEERCRED): no other user can pass.
bool PeerRunsAs(int socket, uid_t user);

// Whether the socket file at path stays the one it is now against every other user but root: the
// path is absolute, its last component is a socket of user's, not a link, and every directory
// on the way is root's or user's and lets no other user rename its entries (writable by group
// or others only where it is sticky and the entry in it is user's). A link on the way counts
// as one that another user could have made.
bool PathStaysUsers(const QByteArray& path, uid_t user);

// Whether a server listens on the socket and runs as user. Connecting to a local socket does
// not wait: where the server's queue is full, or nothing listens, the answer is no.
bool ServerRunsAs(const UnixSocketName& socket, uid_t user);

} // namespace kreslitko
