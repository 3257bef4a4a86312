// SPDX-License-Identifier: MIT
#include "XvfbServer.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Starts an X server as a child process and learns its display number through a pipe. The
// constructor spawns the program with the pipe's write end as standard output, ReadDisplayNumber
// collects the characters up to the newline, and the destructor ends the child, asking with
// SIGTERM first. A constructor that throws runs no destructor, so its failure paths clean up for
// themselves.
extern char** environ;

namespace kreslitko::testing {

namespace {

using Clock = std::chrono::steady_clock;

// The line the server writes once it listens, its display number; empty where it writes none
// before the deadline or ends first.
std::string ReadDisplayNumber(int pipe, Clock::time_point deadline) {
    std::string number;
    while (Clock::now() < deadline) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        pollfd ready{pipe, POLLIN, 0};
        // The cast rounds down, so with 0.4 ms left the 1 added makes poll wait rather than spin.
        // A timeout or an interrupted wait goes back to the clock.
        if (poll(&ready, 1, static_cast<int>(left.count()) + 1) <= 0) {
            continue;
        }
        char c = 0;
        if (read(pipe, &c, 1) != 1) {
            return {};
        }
        if (c == '\n') {
            return number;
        }
        number += c;
    }
    return {};
}

// True once the process has ended and been reaped, within the time given.
bool Reaped(pid_t pid, std::chrono::milliseconds within) {
    const auto deadline = Clock::now() + within;
    do {
        const pid_t ended = waitpid(pid, nullptr, WNOHANG);
        // ECHILD means that no such child is left to wait for, which counts as ended.
        if (ended == pid || (ended < 0 && errno == ECHILD)) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (Clock::now() < deadline);
    return false;
}

} // namespace

XvfbServer::XvfbServer(const std::string& program, std::chrono::milliseconds deadline) {
    std::array<int, 2> pipe{};
    // Close-on-exec keeps both ends out of the spawned program; the copy that dup2 makes as its
    // standard output stays open.
    if (pipe2(pipe.data(), O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipe for the X server's display");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // -displayfd 1: the display number comes on standard output.
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    std::vector<std::string> args{program, "-displayfd", "1", "-nolisten",
                                  "tcp",   "-screen",    "0", "640x480x24"};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Must come before the read: while this process held a write end, a server that died would
    // give no end of file.
    close(pipe[1]);
    if (spawned != 0) {
        close(pipe[0]);
        pid = -1;
        throw std::runtime_error("cannot start " + program);
    }
    const std::string number = ReadDisplayNumber(pipe[0], Clock::now() + deadline);
    close(pipe[0]);
    if (number.empty()) {
        kill(pid, SIGKILL);
        Reaped(pid, std::chrono::seconds(5));
        throw std::runtime_error(program + " gave no display");
    }
    display = ":" + number;
}

XvfbServer::~XvfbServer() {
    kill(pid, SIGTERM);
    if (!Reaped(pid, std::chrono::seconds(5))) {
        // SIGKILL cannot be caught or ignored, so the wait after it needs no time limit.
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

} // namespace kreslitko::testing
