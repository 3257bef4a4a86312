#pragma once

#include <cstdint>

namespace kreslitko {

// A binary floating-point number with a 64-bit significand, computed in integers so that it
// gives the same results on every compiler and processor. Each operation rounds its exact
// result once, to nearest with ties to even. Finite values only, and zero has no sign; the
// plot's values are far from the ends of the double range.
class SoftExtended {
public:
    constexpr SoftExtended() = default;
    explicit SoftExtended(double value);
    explicit SoftExtended(std::int32_t value);

    // 0.01 rounded to a 64-bit significand (0.0099999999999999999997967...).
    static SoftExtended Hundredth();

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    // The divisor must not be zero.
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);

    // Rounded to the nearest double, ties to even.
    [[nodiscard]] double ToDouble() const;
    // Rounded to the nearest integer, ties to even; the value must lie in the int32 range.
    [[nodiscard]] std::int32_t ToNearestInt() const;

private:
    // value = (negative ? -1 : 1) * significand * 2^(exponent - 63); the significand's top bit
    // is set unless the value is zero.
    bool negative = false;
    int exponent = 0;
    std::uint64_t significand = 0;

    friend struct ExtendedRounding;
};

} // namespace kreslitko
