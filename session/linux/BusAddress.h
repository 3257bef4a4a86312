// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

namespace kreslitko {

// The address the program runs with where no usable bus runs: a socket file cannot live at a
// character device, so connecting fails at once, and quietly.
inline constexpr char kRefusingBusAddress[] = "unix:path=/dev/null";

// A local socket as a bus address names it: a file's path, or a name in the abstract namespace.
struct UnixSocketName {
    QByteArray name;
    bool abstract = false;

    bool operator==(const UnixSocketName&) const = default;
};

enum class Guid { Required, Optional };

// The socket of an address in the form a bus daemon gives its own: a unix: address naming its
// socket by an absolute path= or by abstract=, with the bus's guid= where required, in D-Bus's
// value syntax, and nothing else. Any other address (unixexec: runs a program, autolaunch:
// starts a bus, tcp: may wait on a silent port) has none, and so has a name with a NUL byte in
// it, which libdbus would cut there and so connect to another socket than the one named.
std::optional<UnixSocketName> DaemonSocket(const QByteArray& address, Guid guid);

// The unix:path= or unix:abstract= address of a socket, escaped as D-Bus escapes values.
QByteArray UnixSocketAddress(const UnixSocketName& socket);

} // namespace kreslitko
