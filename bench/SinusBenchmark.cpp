// SPDX-License-Identifier: MIT
// One press of "Sinus" on the recording surface against its 200 sine evaluations alone; the
// sines are the work that cannot be avoided, so their ratio is what the plot adds. Each ratio
// is of the fastest repetitions (--benchmark_repetitions=N), the least disturbed by other
// work on the machine.
#include "RecordingImage.h"
#include "Sinus.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

using kreslitko::testing::RecordingImage;

// The abscissae the plot visits: -2.5 advanced by 0.075 until past 5.
std::vector<double> Abscissae() {
    std::vector<double> xs;
    double x = -2.5;
    xs.push_back(x);
    do {
        x += 0.075;
        xs.push_back(x);
    } while (x <= 5.0);
    return xs;
}

void BM_SineEvaluations(benchmark::State& state) {
    const std::vector<double> xs = Abscissae();
    for (auto _ : state) {
        // The plot takes each inner sine twice: once as the end of a segment, once as the
        // start of the next.
        for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
            double p = xs[i];
            double q = xs[i + 1];
            benchmark::DoNotOptimize(p);
            benchmark::DoNotOptimize(q);
            benchmark::DoNotOptimize(std::sin(p));
            benchmark::DoNotOptimize(std::sin(q));
        }
    }
}
BENCHMARK(BM_SineEvaluations);

template <typename Arithmetic> void BM_SinusPress(benchmark::State& state) {
    RecordingImage image(321, 281);
    image.Canvas();
    for (auto _ : state) {
        kreslitko::SinusWith<Arithmetic>(image);
        image.Recorder().ClearCalls();
    }
}
BENCHMARK(BM_SinusPress<kreslitko::Extended>)->Name("BM_SinusPress");
BENCHMARK(BM_SinusPress<kreslitko::SoftExtended>)->Name("BM_SinusPress/SoftExtended");

class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration) {
                continue;
            }
            const auto [place, isNew] = times.try_emplace(run.benchmark_name(), 0.0);
            if (isNew || run.GetAdjustedRealTime() < place->second) {
                place->second = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const auto sines = reporter.times.find("BM_SineEvaluations");
    if (sines != reporter.times.end() && sines->second > 0) {
        for (const char* name : {"BM_SinusPress", "BM_SinusPress/SoftExtended"}) {
            const auto press = reporter.times.find(name);
            if (press != reporter.times.end()) {
                std::printf("%s / its 200 sine evaluations: %.2f\n", name,
                            press->second / sines->second);
            }
        }
    }
    benchmark::Shutdown();
    return 0;
}
