// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <optional>

namespace kreslitko {

// The address the program runs with where no session bus runs: a socket file cannot live at a
// character device, so connecting fails at once, and quietly.
inline constexpr char kRefusingBusAddress[] = "unix:path=/dev/null";

// Where a running session bus could be found, looked up before anything connects to one.
struct SessionBusClues {
    QByteArray environmentAddress;    // DBUS_SESSION_BUS_ADDRESS
    bool userBusSocketExists = false; // $XDG_RUNTIME_DIR/bus, a socket of this user
    QByteArray publishedAddress;      // the bus that dbus-launch published for this X display
};

// Whether a value found on the X display is an address in the one form dbus-launch publishes:
// a unix: address naming its socket by path= or abstract=, with the bus's guid=, and nothing
// else. Any other client of the display can publish there, and libdbus would run a unixexec:
// address's program, launch a bus for autolaunch: and wait on a tcp: address.
bool IsDbusLaunchAddress(const QByteArray& address);

// The bus address to put in the environment before libdbus looks for one, or nothing where
// libdbus's own search finds a running bus. With no bus at all libdbus would autolaunch one,
// which writes under ~/.dbus and leaves a daemon running until the X server ends; the address
// returned then is one that refuses at once, so the program runs without a bus.
std::optional<QByteArray> SessionBusAddressOverride(const SessionBusClues& clues);

// Looks for the clues in this process's environment, its runtime directory and, only when
// those find nothing, on the X display, whose published address counts only in the form that
// dbus-launch gives it. A display that does not answer within a second counts as one on which
// nothing is published.
SessionBusClues LookForSessionBus();

} // namespace kreslitko
