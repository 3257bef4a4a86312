// SPDX-License-Identifier: MIT
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace kreslitko {

// Where long double is the 64-bit-significand format (GCC and Clang on x86), the processor
// rounds every operation exactly as SoftExtended does, only faster.
inline constexpr bool kHasHardwareExtended =
    std::numeric_limits<long double>::radix == 2 && std::numeric_limits<long double>::digits == 64;

class HardwareExtended {
public:
    constexpr HardwareExtended() = default;
    explicit constexpr HardwareExtended(double value) : value(value) {}
    explicit constexpr HardwareExtended(std::int32_t value) : value(value) {}

    static constexpr HardwareExtended Hundredth() { return HardwareExtended(0.01L); }

    friend constexpr HardwareExtended operator+(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value + b.value);
    }
    friend constexpr HardwareExtended operator-(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value - b.value);
    }
    friend constexpr HardwareExtended operator*(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value * b.value);
    }
    friend constexpr HardwareExtended operator/(HardwareExtended a, HardwareExtended b) {
        return HardwareExtended(a.value / b.value);
    }

    [[nodiscard]] constexpr double ToDouble() const { return static_cast<double>(value); }
    // Relies on the default rounding mode, to nearest with ties to even.
    [[nodiscard]] std::int32_t ToNearestInt() const {
        return static_cast<std::int32_t>(std::lrint(value));
    }

private:
    explicit constexpr HardwareExtended(long double value) : value(value) {}

    long double value = 0.0L;
};

} // namespace kreslitko
