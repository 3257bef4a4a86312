// SPDX-License-Identifier: MIT
#pragma once

#include "ChildProcess.h"
#include "Pipe.h"

#include <X11/Xlib.h>

#include <chrono>
#include <memory>
#include <string>

namespace kreslitko::bench {

class RunToken;

// A fresh Xvfb on a free display, at the layout's 96 dpi, with a connection of the benchmark's.
class XServer {
public:
    explicit XServer(const RunToken& token);

    // ":N", for DISPLAY.
    const std::string& Name() const { return name; }
    Display* Connection() const { return connection.get(); }
    std::chrono::nanoseconds CpuTime() const { return server.CpuTime(); }
    // Sets, or with an empty value removes, a text property of the root window.
    void SetRootProperty(const std::string& property, const std::string& value) const;

private:
    Pipe displayNumber;
    ChildProcess server;
    std::string name;
    std::unique_ptr<Display, decltype(&XCloseDisplay)> connection{nullptr, XCloseDisplay};
};

} // namespace kreslitko::bench
