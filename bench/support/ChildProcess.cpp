// SPDX-License-Identifier: MIT
#include "ChildProcess.h"

#include "Interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace kreslitko::bench {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

// The result points into the given strings, so they must outlive it and stay unchanged. The
// closing null pointer marks the end of the list, as exec requires.
std::vector<char*> Pointers(const std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (const std::string& string : strings) {
        pointers.push_back(const_cast<char*>(string.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

// In the child between fork and exec: only calls that are safe there.
[[noreturn]] void Exec(const Launch& launch, pid_t parent, char** argv, char** envp) {
    // Parent and child both set the group, so it exists whichever of them runs first.
    setpgid(0, 0);
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // A parent that died before prctl took effect would never trigger the death signal; a changed
    // parent pid reveals that case.
    if (getppid() != parent) {
        _exit(127);
    }
    if (launch.keptOpen >= 0) {
        // Clears close-on-exec, so that this descriptor survives into the new program. The copies
        // that dup2 makes below lack the flag anyway.
        fcntl(launch.keptOpen, F_SETFD, 0);
    }
    if (launch.output >= 0) {
        dup2(launch.output, STDOUT_FILENO);
    }
    if (launch.quiet) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
    }
    execvpe(argv[0], argv, envp);
    _exit(127);
}

} // namespace

ChildProcess::ChildProcess(const Launch& launch) : name(launch.command.front()) {
    // Both arrays are built before the fork, since allocating memory in the child could deadlock
    // on a lock that another thread held.
    std::vector<char*> argv = Pointers(launch.command);
    std::vector<char*> envp = Pointers(launch.environment);
    const pid_t parent = getpid();
    pid = fork();
    if (pid < 0) {
        throw std::runtime_error("cannot fork");
    }
    if (pid == 0) {
        Exec(launch, parent, argv.data(), envp.data());
    }
    setpgid(pid, pid);
}

ChildProcess::~ChildProcess() {
    if (Running()) {
        // The negative pid addresses the whole group, so processes the child spawned within it are
        // asked to end too.
        kill(-pid, SIGTERM);
        const auto deadline = Clock::now() + 3s;
        while (Running() && Clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
    }
    // Sent even when the child has ended by itself, because others of its group may still run.
    kill(-pid, SIGKILL);
    // Running() reaps the child when it notices its end, so only a child not yet reaped is waited
    // for here.
    if (!status) {
        waitpid(pid, nullptr, 0);
    }
}

bool ChildProcess::Running() {
    int code = 0;
    // A child can be reaped only once, so its status is kept and waitpid is not called again
    // afterwards.
    if (!status && waitpid(pid, &code, WNOHANG) == pid) {
        status = code;
    }
    return !status;
}

void ChildProcess::ExpectRunning() {
    if (!Running()) {
        throw std::runtime_error(name + " ended unexpectedly");
    }
}

std::chrono::nanoseconds ChildProcess::CpuTime() const {
    // The first field of each thread's schedstat is its time on a CPU in nanoseconds, exact
    // where the tick-counted times of stat are not.
    std::chrono::nanoseconds total{0};
    std::error_code ignored;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks, ignored)) {
        std::ifstream schedstat(task.path() / "schedstat");
        long long nanoseconds = 0;
        if (schedstat >> nanoseconds) {
            total += std::chrono::nanoseconds(nanoseconds);
        }
    }
    return total;
}

int ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        ThrowIfInterrupted();
        if (Clock::now() > deadline) {
            throw std::runtime_error(name + " was still running after its time-out");
        }
        std::this_thread::sleep_for(1ms);
    }
    // This is the raw wait status, not the exit code: exit code 1 gives 256, and death by SIGKILL
    // gives 9. Only zero means success.
    return *status;
}

} // namespace kreslitko::bench
