// SPDX-License-Identifier: MIT
#include "RoundRatios.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace kreslitko::bench {

// Takes a copy, because sorting must not disturb the caller's order.
double Median(std::vector<double> values) {
    if (values.empty()) {
        throw std::logic_error("the median of nothing");
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // Sorted values 1, 2, 3, 4 have middle 2, so the result is (2 + 3) / 2 = 2.5; for 1, 2, 3 it
    // is the value at index 1, which is 2.
    return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

double Fastest(const std::vector<double>& values) {
    if (values.empty()) {
        throw std::logic_error("the fastest of nothing");
    }
    return *std::min_element(values.begin(), values.end());
}

std::string RoundRatios::Report(const std::string& label) const {
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    char text[512];
    std::snprintf(text, sizeof text, "%s: %.3f (%.3f .. %.3f over %zu rounds)", label.c_str(),
                  Middle(), *low, *high, ratios.size());
    return text;
}

std::string RoundRatios::Report(const std::string& label, double line) const {
    char verdict[64];
    // The verdict uses the unrounded median: 1.0504 against a line of 1.05 is shown as 1.050 and
    // yet reported as ABOVE.
    std::snprintf(verdict, sizeof verdict, ", line %.2f: %s", line,
                  Within(line) ? "within" : "ABOVE");
    return Report(label) + verdict;
}

} // namespace kreslitko::bench
