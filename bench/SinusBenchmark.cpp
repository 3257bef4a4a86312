// SPDX-License-Identifier: MIT
// One press of "Sinus" on the recording surface against its 200 sine evaluations alone; the
// sines are the work that cannot be avoided, so their ratio is what the plot adds. Noise: the
// repetitions (10 unless --benchmark_repetitions says otherwise) run randomly interleaved; the
// verdict is the ratio of the fastest repetitions, the least disturbed by other work on the
// machine, and the ratio repetition by repetition shows the spread.
#include "RecordingImage.h"
#include "RepetitionReporter.h"
#include "Sinus.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <optional>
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

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments;
    std::vector<char*> withRepetitions = kreslitko::bench::WithRepetitions(argc, argv, arguments);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, withRepetitions.data());
    kreslitko::bench::RepetitionReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("Sinus press / its 200 sine evaluations", "BM_SinusPress",
                        "BM_SineEvaluations", std::nullopt);
    // What 64-bit ARM and MSVC get.
    reporter.PrintRatio("the same with the portable arithmetic", "BM_SinusPress/SoftExtended",
                        "BM_SineEvaluations", 3.0);
    benchmark::Shutdown();
    return 0;
}
