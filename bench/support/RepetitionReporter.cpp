// SPDX-License-Identifier: MIT
#include "RepetitionReporter.h"

#include <algorithm>
#include <cstdio>

namespace kreslitko::bench {

namespace {

// Whether a run failed or was skipped: Google Benchmark 1.8 replaced Run::error_occurred with
// Run::skipped, whose zero value is NotSkipped.
template <typename BenchmarkRun> bool HasNoTime(const BenchmarkRun& run) {
    if constexpr (requires { run.skipped; }) {
        return run.skipped != decltype(run.skipped){};
    } else {
        return run.error_occurred;
    }
}

} // namespace

void RepetitionReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        const bool repetition = run.run_type == Run::RT_Iteration;
        if (repetition && !HasNoTime(run)) {
            times[run.benchmark_name()].push_back(run.GetAdjustedRealTime());
        }
        // Of repeated benchmarks only the aggregates are shown.
        if (!repetition || run.repetitions <= 1) {
            shown.push_back(run);
        }
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
}

void RepetitionReporter::PrintRatio(const std::string& label, const std::string& measured,
                                    const std::string& yardstick,
                                    std::optional<double> line) const {
    const auto ours = times.find(measured);
    const auto theirs = times.find(yardstick);
    if (ours == times.end() || theirs == times.end()) {
        return;
    }
    // With random interleaving the repetitions of the two ran mixed in time; the n-th of each
    // make one round.
    RoundRatios rounds;
    for (std::size_t i = 0; i < std::min(ours->second.size(), theirs->second.size()); ++i) {
        rounds.Add(ours->second[i] / theirs->second[i]);
    }
    const double fastest = Fastest(ours->second) / Fastest(theirs->second);
    std::printf("%s: fastest %.3f", label.c_str(), fastest);
    if (line) {
        std::printf(", line %.2f: %s", *line, fastest <= *line ? "within" : "ABOVE");
    }
    std::printf("; %s\n", rounds.Report("repetition by repetition").c_str());
}

std::vector<char*> WithRepetitions(int argc, char** argv, std::vector<std::string>& arguments) {
    arguments = {argv[0], "--benchmark_repetitions=10",
                 "--benchmark_enable_random_interleaving=true"};
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    std::vector<char*> pointers;
    for (std::string& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace kreslitko::bench
