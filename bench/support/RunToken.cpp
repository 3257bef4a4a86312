// SPDX-License-Identifier: MIT
#include "RunToken.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

namespace kreslitko::bench {

namespace {

// Reads to the end of the stream rather than by size, since files in /proc report a size of 0. A
// file that cannot be opened gives empty text.
std::string FileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace

RunToken::RunToken() {
    std::random_device random;
    assignment = "KRESLITKO_BENCH=" + std::to_string(getpid()) + "-" + std::to_string(random());
}

RunToken::~RunToken() {
    using namespace std::chrono_literals;
    std::vector<int> left = Carriers();
    // Processes already on their way out get up to 40 waits of 50 ms, 2 seconds in all, before
    // they are killed.
    for (int wait = 0; wait < 40 && !left.empty(); ++wait) {
        std::this_thread::sleep_for(50ms);
        left = Carriers();
    }
    for (const int pid : left) {
        std::string command = FileText("/proc/" + std::to_string(pid) + "/cmdline");
        // The arguments in cmdline are separated by null characters, which would cut the printed
        // text off after the first.
        std::replace(command.begin(), command.end(), '\0', ' ');
        std::fprintf(stderr, "left running, now killed: %s\n", command.c_str());
        kill(pid, SIGKILL);
    }
}

std::vector<std::string> RunToken::Environment(const std::vector<std::string>& assignments) const {
    std::vector<std::string> environment{"PATH=/usr/bin:/bin", "LANG=C.UTF-8", assignment};
    for (const std::string& added : assignments) {
        // The name keeps its equals sign, so that LANG= replaces only LANG and leaves LANGUAGE=
        // alone.
        const std::string name = added.substr(0, added.find('=') + 1);
        std::erase_if(environment, [&name](const std::string& v) { return v.starts_with(name); });
        environment.push_back(added);
    }
    return environment;
}

std::vector<int> RunToken::Carriers() const {
    std::vector<int> carriers;
    // Entries in environ end with a null character; including it keeps a mark ending in 12 from
    // matching one ending in 123.
    const std::string needle = assignment + '\0';
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename();
        if (name.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(name) == getpid()) {
            continue;
        }
        const std::string stat = FileText(entry.path() / "stat");
        // The state letter comes two characters after the parenthesis that closes the command
        // name. The name may itself contain one, hence the search from the end: in "7 (a) b) Z"
        // the last one counts.
        const bool zombie = stat.size() > stat.rfind(')') + 2 && stat[stat.rfind(')') + 2] == 'Z';
        if (!zombie && FileText(entry.path() / "environ").find(needle) != std::string::npos) {
            carriers.push_back(std::stoi(name));
        }
    }
    return carriers;
}

} // namespace kreslitko::bench
