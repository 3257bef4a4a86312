// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

#include <sys/types.h>

namespace kreslitko::testing {

// An X server of the test's own, on a display that the server picks free, stopped when this
// goes out of scope.
class XvfbServer {
public:
    // Starts the server program (Xvfb); throws where it names no display within the deadline.
    explicit XvfbServer(const std::string& program,
                        std::chrono::milliseconds deadline = std::chrono::seconds(10));
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // As DISPLAY names it, ":5".
    [[nodiscard]] const std::string& Display() const { return display; }

private:
    pid_t pid = -1;
    std::string display;
};

} // namespace kreslitko::testing
