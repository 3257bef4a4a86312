// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>

namespace kreslitko::bench {

// A pipe whose ends close on exec and with this object.
class Pipe {
public:
    Pipe();
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe();

    int ReadEnd() const { return readEnd; }
    int WriteEnd() const { return writeEnd; }
    // Once a child holds the write end, this side closes its own, so that reading ends when
    // the child's copy goes.
    void CloseWriteEnd();

    // One line without its newline, or what came before the writer closed; throws, naming
    // what, when nothing complete arrives within timeout.
    std::string ReadLine(std::chrono::milliseconds timeout, const std::string& what);
    // Everything until the writer closes its end, within timeout.
    std::string ReadAll(std::chrono::milliseconds timeout, const std::string& what);

private:
    // Appends what arrives before the deadline; false once the writer has closed.
    bool ReadSome(std::string& into, std::chrono::steady_clock::time_point deadline,
                  const std::string& what);

    int readEnd = -1;
    int writeEnd = -1;
};

} // namespace kreslitko::bench
