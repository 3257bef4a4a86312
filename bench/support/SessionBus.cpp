// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include "RunToken.h"

#include <stdexcept>

namespace kreslitko::bench {

using namespace std::chrono_literals;

SessionBus::SessionBus(const RunToken& token, const std::filesystem::path& home)
    : daemon(Launch{
          .command = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"},
          .environment = token.Environment({"HOME=" + home.string()}),
          .output = output.WriteEnd()}) {
    output.CloseWriteEnd();
    address = output.ReadLine(10s, "the session bus's address");
    if (address.empty()) {
        throw std::runtime_error("dbus-daemon gave no address");
    }
}

void SessionBus::EnableAccessibility(const RunToken& token) {
    Pipe reply;
    ChildProcess send(
        Launch{.command = {"dbus-send", "--session", "--print-reply=literal", "--dest=org.a11y.Bus",
                           "/org/a11y/bus", "org.freedesktop.DBus.Properties.Set",
                           "string:org.a11y.Status", "string:IsEnabled", "variant:boolean:true"},
               .environment = token.Environment({"DBUS_SESSION_BUS_ADDRESS=" + address}),
               .output = reply.WriteEnd()});
    reply.CloseWriteEnd();
    if (send.WaitForExit(10s) != 0) {
        throw std::runtime_error("the accessibility bus could not be turned on");
    }
}

} // namespace kreslitko::bench
