// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace kreslitko::bench {

// A mark carried in the environment of every process the benchmark starts, so that whatever
// outlives the run, even a process that a child spawned, is found in /proc.
class RunToken {
public:
    RunToken();
    RunToken(const RunToken&) = delete;
    RunToken& operator=(const RunToken&) = delete;
    // Reports and kills what still carries the mark once the children's owners are gone.
    ~RunToken();

    // A minimal environment carrying the mark, then the given NAME=value assignments; a later
    // assignment of a name replaces an earlier one.
    std::vector<std::string> Environment(const std::vector<std::string>& assignments = {}) const;

private:
    std::vector<int> Carriers() const;

    std::string assignment;
};

} // namespace kreslitko::bench
