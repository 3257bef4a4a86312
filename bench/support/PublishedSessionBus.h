// SPDX-License-Identifier: MIT
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

namespace kreslitko::bench {

class XServer;

// A session bus's address published on an X display as dbus-launch publishes it: in the
// _DBUS_SESSION_BUS_ADDRESS property of a window that owns the selection named after the user
// and the machine. Withdrawn, with its window, when this ends.
class PublishedSessionBus {
public:
    PublishedSessionBus(const XServer& server, const std::string& address);
    ~PublishedSessionBus();
    PublishedSessionBus(const PublishedSessionBus&) = delete;
    PublishedSessionBus& operator=(const PublishedSessionBus&) = delete;

    // "_DBUS_SESSION_BUS_SELECTION_<user>_<machine id>", or nothing where this machine has no
    // machine id, so that no client can find a published bus.
    static std::optional<std::string> SelectionName();

private:
    Display* display;
    Window owner;
};

} // namespace kreslitko::bench
