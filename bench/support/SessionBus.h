// SPDX-License-Identifier: MIT
#pragma once

#include "ChildProcess.h"
#include "Pipe.h"

#include <filesystem>
#include <string>
#include <vector>

namespace kreslitko::bench {

class RunToken;

// A private D-Bus session bus with its own home folder; what it activates, such as
// the accessibility bus, runs under it and ends with it.
class SessionBus {
public:
    SessionBus(const RunToken& token, const std::filesystem::path& home);

    // For DBUS_SESSION_BUS_ADDRESS.
    const std::string& Address() const { return address; }
    // What a screen reader does: starts the accessibility bus and turns it on.
    void EnableAccessibility(const RunToken& token);
    // The accessibility bus's address, as at-spi's launcher gives it.
    std::string AccessibilityAddress(const RunToken& token);

private:
    // dbus-send's literal reply to a call of the accessibility bus launcher; throws, saying
    // what failed, where the call fails.
    std::string CallAccessibilityLauncher(const RunToken& token,
                                          const std::vector<std::string>& call,
                                          const std::string& what);

    Pipe output;
    ChildProcess daemon;
    std::string address;
};

} // namespace kreslitko::bench
