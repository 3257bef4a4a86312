// SPDX-License-Identifier: MIT
#pragma once

#include "RoundRatios.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kreslitko::bench {

// Google Benchmark's console output, showing only the aggregates of repeated benchmarks but
// keeping each repetition's real time per iteration, so that a benchmark can be set against its
// yardstick repetition by repetition. Every repetition must reach the reporter: the ratios
// are lost under --benchmark_report_aggregates_only.
class RepetitionReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override;

    // "label: fastest 1.29, line 1.30: within; repetition by repetition 1.31 (1.27 .. 1.40
    // over 10 rounds)"; nothing when either benchmark did not run.
    void PrintRatio(const std::string& label, const std::string& measured,
                    const std::string& yardstick, std::optional<double> line) const;

private:
    std::map<std::string, std::vector<double>> times;
};

// The command line with the repetitions that give the ratios their spread put first, so that
// the user's own flags still override them: 10 repetitions, randomly interleaved. Pointers into
// arguments, which must outlive them.
std::vector<char*> WithRepetitions(int argc, char** argv, std::vector<std::string>& arguments);

} // namespace kreslitko::bench
