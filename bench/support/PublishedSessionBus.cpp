// SPDX-License-Identifier: MIT
#include "PublishedSessionBus.h"

#include "XServer.h"

#include <X11/Xatom.h>

#include <fstream>
#include <stdexcept>

#include <pwd.h>
#include <unistd.h>

namespace kreslitko::bench {

// Gives nothing when the user has no passwd entry or neither file yields an id; an unreadable file
// or an empty first line just moves on to the next path.
std::optional<std::string> PublishedSessionBus::SelectionName() {
    const passwd* user = getpwuid(getuid());
    if (user == nullptr) {
        return std::nullopt;
    }
    // Where libdbus looks for it, in its order.
    for (const char* path : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
        std::ifstream file(path);
        std::string machine;
        if (std::getline(file, machine) && !machine.empty()) {
            return "_DBUS_SESSION_BUS_SELECTION_" + std::string(user->pw_name) + "_" + machine;
        }
    }
    return std::nullopt;
}

PublishedSessionBus::PublishedSessionBus(const XServer& server, const std::string& address)
    : display(server.Connection()),
      owner(XCreateSimpleWindow(display, DefaultRootWindow(display), -20, -20, 10, 10, 0, 0, 0)) {
    const std::optional<std::string> selection = SelectionName();
    if (!selection) {
        // The destructor does not run for a constructor that throws, so the window made in the
        // initializer list is destroyed here.
        XDestroyWindow(display, owner);
        throw std::runtime_error("this machine has no machine id to publish a bus under");
    }
    // Set before the selection is taken, so that a client that finds the owner also finds the
    // address on it.
    XChangeProperty(display, owner, XInternAtom(display, "_DBUS_SESSION_BUS_ADDRESS", False),
                    XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(address.c_str()),
                    static_cast<int>(address.size()));
    XSetSelectionOwner(display, XInternAtom(display, selection->c_str(), False), owner,
                       CurrentTime);
    // Waits until the server has handled the requests, so that programs started next on their own
    // connections see the bus.
    XSync(display, False);
}

PublishedSessionBus::~PublishedSessionBus() {
    // Destroying the owner also frees the selection and drops the property; the connection stays
    // open, as it came from the XServer, which must outlive this object.
    XDestroyWindow(display, owner);
    XSync(display, False);
}

} // namespace kreslitko::bench
