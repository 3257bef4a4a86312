// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace kreslitko::bench {

// How a child starts: its command, its whole environment, a descriptor it keeps open, where its
// output goes (-1: this process's; errors go to /dev/null when quiet).
struct Launch {
    std::vector<std::string> command;
    std::vector<std::string> environment;
    int keptOpen = -1;
    int output = -1;
    bool quiet = true;
};

// A child process in its own process group; the group is ended and the child reaped when this
// goes, and the child dies with the benchmark should the benchmark be killed.
class ChildProcess {
public:
    explicit ChildProcess(const Launch& launch);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Running();
    void ExpectRunning();
    // The time all the child's threads have spent on a CPU so far.
    std::chrono::nanoseconds CpuTime() const;
    // The exit status once the child has ended by itself; throws after timeout.
    int WaitForExit(std::chrono::milliseconds timeout);

private:
    pid_t pid = -1;
    std::optional<int> status;
    std::string name;
};

} // namespace kreslitko::bench
