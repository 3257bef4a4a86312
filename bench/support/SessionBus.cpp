// SPDX-License-Identifier: MIT
#include "SessionBus.h"

#include "RunToken.h"

#include <stdexcept>

namespace kreslitko::bench {

using namespace std::chrono_literals;

// Starts dbus-daemon, which prints its address on standard output, and waits up to ten seconds for
// that line. output is declared before daemon in the class, so the pipe exists when the launch
// needs it; --nofork keeps the bus in the launched process itself.
SessionBus::SessionBus(const RunToken& token, const std::filesystem::path& home)
    : daemon(Launch{
          .command = {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"},
          .environment = token.Environment({"HOME=" + home.string()}),
          .output = output.WriteEnd()}) {
    // While this process holds a write end too, a daemon that dies early would not bring end of
    // file to the reader.
    output.CloseWriteEnd();
    address = output.ReadLine(10s, "the session bus's address");
    if (address.empty()) {
        throw std::runtime_error("dbus-daemon gave no address");
    }
}

void SessionBus::EnableAccessibility(const RunToken& token) {
    CallAccessibilityLauncher(token,
                              {"org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                               "string:IsEnabled", "variant:boolean:true"},
                              "the accessibility bus could not be turned on");
}

std::string SessionBus::AccessibilityAddress(const RunToken& token) {
    std::string address = CallAccessibilityLauncher(token, {"org.a11y.Bus.GetAddress"},
                                                    "the accessibility bus has no address");
    // The literal reply comes with padding: "   unix:path=/x\n" becomes "unix:path=/x".
    std::erase_if(address, [](char c) { return c == ' ' || c == '\n'; });
    return address;
}

std::string SessionBus::CallAccessibilityLauncher(const RunToken& token,
                                                  const std::vector<std::string>& call,
                                                  const std::string& what) {
    std::vector<std::string> command{"dbus-send", "--session", "--print-reply=literal",
                                     "--dest=org.a11y.Bus", "/org/a11y/bus"};
    command.insert(command.end(), call.begin(), call.end());
    Pipe reply;
    // The address in the environment makes --session mean this bus, not the user's own.
    ChildProcess send(
        Launch{.command = command,
               .environment = token.Environment({"DBUS_SESSION_BUS_ADDRESS=" + address}),
               .output = reply.WriteEnd()});
    reply.CloseWriteEnd();
    // Read before waiting for the exit: a child blocked on a full pipe would never finish.
    std::string text = reply.ReadAll(10s, what);
    // dbus-send exits nonzero on an error reply, so text is returned only from a call that
    // succeeded.
    if (send.WaitForExit(10s) != 0) {
        throw std::runtime_error(what);
    }
    return text;
}

} // namespace kreslitko::bench
