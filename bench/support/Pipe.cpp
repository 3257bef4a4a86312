// SPDX-License-Identifier: MIT
#include "Pipe.h"

#include "Interruption.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace kreslitko::bench {

using Clock = std::chrono::steady_clock;

Pipe::Pipe() {
    int ends[2];
    // Without close-on-exec, a child would also inherit the write end under its original number,
    // and a stray copy of it would keep readers from ever seeing the end.
    if (pipe2(ends, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    readEnd = ends[0];
    writeEnd = ends[1];
}

Pipe::~Pipe() {
    CloseWriteEnd();
    close(readEnd);
}

void Pipe::CloseWriteEnd() {
    if (writeEnd >= 0) {
        close(writeEnd);
        writeEnd = -1;
    }
}

bool Pipe::ReadSome(std::string& into, Clock::time_point deadline, const std::string& what) {
    // Short slices, so that an interruption is noticed while waiting.
    constexpr std::chrono::milliseconds kSlice{100};
    while (true) {
        ThrowIfInterrupted();
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            throw std::runtime_error("gave up waiting for " + what);
        }
        pollfd ready{readEnd, POLLIN, 0};
        // With 250 ms left, the waits are 100, 100 and about 50 ms. A time-out or a signal makes
        // poll return zero or less, and the loop then checks the flag and the deadline again.
        if (poll(&ready, 1, static_cast<int>(std::min(left, kSlice).count())) > 0) {
            char chunk[4096];
            const ssize_t got = read(readEnd, chunk, sizeof chunk);
            // A hang-up also wakes poll, and read then returns 0. A read error is treated as the
            // end as well.
            if (got <= 0) {
                return false;
            }
            into.append(chunk, static_cast<std::size_t>(got));
            return true;
        }
    }
}

std::string Pipe::ReadLine(std::chrono::milliseconds timeout, const std::string& what) {
    const auto deadline = Clock::now() + timeout;
    std::string text;
    while (text.find('\n') == std::string::npos && ReadSome(text, deadline, what)) {
    }
    // Without a newline, find gives npos and substr returns the whole text; anything read beyond
    // the newline is dropped.
    return text.substr(0, text.find('\n'));
}

std::string Pipe::ReadAll(std::chrono::milliseconds timeout, const std::string& what) {
    // One deadline covers all the reads, so output that trickles in does not extend it.
    const auto deadline = Clock::now() + timeout;
    std::string text;
    while (ReadSome(text, deadline, what)) {
    }
    return text;
}

} // namespace kreslitko::bench
