// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

namespace kreslitko::bench {

// The middle value; the mean of the two middle values of an even count.
double Median(std::vector<double> values);
// The smallest value: of repeated timings, the one least disturbed by other work.
double Fastest(const std::vector<double>& values);

// A program's figure against its yardstick's, one ratio per round of interleaved runs. The
// verdict is taken on the median round, so that one round disturbed by the rest of a busy
// machine moves neither it nor the spread's middle.
class RoundRatios {
public:
    void Add(double ratio) { ratios.push_back(ratio); }

    double Middle() const { return Median(ratios); }
    bool Within(double line) const { return Middle() <= line; }
    // "label: 1.02 (0.99 .. 1.04 over 5 rounds)"
    std::string Report(const std::string& label) const;
    // The same with its verdict: "..., line 1.05: within"
    std::string Report(const std::string& label, double line) const;

private:
    std::vector<double> ratios;
};

} // namespace kreslitko::bench
