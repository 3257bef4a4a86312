// SPDX-License-Identifier: MIT
#include "XServer.h"

#include "RunToken.h"

#include <X11/Xatom.h>

#include <stdexcept>

namespace kreslitko::bench {

using namespace std::chrono_literals;

namespace {

// As xrdb -merge would, on a server that has no other resources; -noreset keeps them.
void SetResolution(Display* display) {
    const std::string resources = "Xft.dpi:\t96\n";
    // Format 8 counts the length in bytes; the terminating null is left out.
    XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.c_str()),
                    static_cast<int>(resources.size()));
    // Xlib buffers requests; this waits until the server has handled them, so clients started
    // later find the property.
    XSync(display, False);
}

} // namespace

// With -displayfd, Xvfb picks a free display itself and writes its number to the given descriptor.
// That descriptor must stay open in the child under the same number, because the command line
// names it.
XServer::XServer(const RunToken& token)
    : server(Launch{.command = {"Xvfb", "-displayfd", std::to_string(displayNumber.WriteEnd()),
                                "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"},
                    .environment = token.Environment(),
                    .keptOpen = displayNumber.WriteEnd()}) {
    displayNumber.CloseWriteEnd();
    // A reported 99 gives ":99"; an empty line leaves just ":", which the next test catches.
    name = ":" + displayNumber.ReadLine(10s, "Xvfb to report its display");
    if (name == ":") {
        throw std::runtime_error("Xvfb reported no display");
    }
    connection.reset(XOpenDisplay(name.c_str()));
    if (!connection) {
        throw std::runtime_error("cannot open display " + name);
    }
    SetResolution(connection.get());
}

void XServer::SetRootProperty(const std::string& property, const std::string& value) const {
    Display* display = connection.get();
    // False creates the atom when the server does not know the name yet.
    const Atom atom = XInternAtom(display, property.c_str(), False);
    if (value.empty()) {
        // Deleting makes the property absent, which a client can tell from one that is present but
        // empty.
        XDeleteProperty(display, DefaultRootWindow(display), atom);
    } else {
        XChangeProperty(display, DefaultRootWindow(display), atom, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value.c_str()),
                        static_cast<int>(value.size()));
    }
    XSync(display, False);
}

} // namespace kreslitko::bench
