// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>

#include <functional>
#include <optional>

namespace kreslitko {

// Where a running session bus could be found, looked up before anything connects to one.
struct SessionBusClues {
    QByteArray environmentAddress; // DBUS_SESSION_BUS_ADDRESS, the user's own choice
    QByteArray runtimeBusAddress;  // $XDG_RUNTIME_DIR/bus, where it is a socket of this user
    QByteArray publishedAddress; // the bus published for this X display, if a socket of the user's
    bool publishedIsUsersOwn = false; // that bus answered as the user's own (ProbeBus)
};

// The bus address to put in the environment before libdbus looks for one, or nothing where the
// user named one. Every other bus is named outright, so that libdbus neither searches (a
// runtime bus gone between two looks would make it autolaunch one) nor runs dbus-launch. A bus
// published on the display is taken only where its server runs as this user and answered in
// time. With no bus at all the address returned is one that refuses at once, so the program
// runs without a bus rather than autolaunch one, which writes under ~/.dbus and leaves a
// daemon running until the X server ends.
std::optional<QByteArray> SessionBusAddressOverride(const SessionBusClues& clues);

// Looks for the clues in this process's environment, its runtime directory and, only when
// those find nothing, on the X display, whose published address counts only in the form that
// dbus-launch gives it and as a socket of the user's (FoundBus). Reading the display and greeting
// its bus take a second at most together; a display or bus slower than that counts as one on
// which nothing is published. Where the display is asked, meanwhile() runs beside, and is done when
// this returns.
SessionBusClues LookForSessionBus(const std::function<void()>& meanwhile);

} // namespace kreslitko
