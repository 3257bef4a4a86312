#include "SoftExtended.h"

#include <bit>
#include <cassert>
#include <cmath>
#include <compare>

namespace kreslitko {

namespace {

// An unsigned 128-bit integer, kept portable because not every compiler has one.
struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    friend auto operator<=>(const U128&, const U128&) = default;

    [[nodiscard]] bool IsZero() const { return (hi | lo) == 0; }
    [[nodiscard]] int LeadingZeros() const {
        return hi != 0 ? std::countl_zero(hi) : 64 + std::countl_zero(lo);
    }
};

U128 operator-(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo};
}

U128 ShiftLeft(U128 a, int n) {
    if (n == 0) {
        return a;
    }
    if (n >= 64) {
        return {a.lo << (n - 64), 0};
    }
    return {(a.hi << n) | (a.lo >> (64 - n)), a.lo << n};
}

// Shifts right by n and reports in sticky whether any set bit was shifted out.
U128 ShiftRightSticky(U128 a, int n, bool& sticky) {
    if (n == 0) {
        return a;
    }
    if (n >= 128) {
        sticky = sticky || !a.IsZero();
        return {};
    }
    if (n >= 64) {
        const int m = n - 64;
        sticky = sticky || a.lo != 0 || (m != 0 && (a.hi & ((std::uint64_t{1} << m) - 1)) != 0);
        return {0, a.hi >> m};
    }
    sticky = sticky || (a.lo & ((std::uint64_t{1} << n) - 1)) != 0;
    return {a.hi >> n, (a.lo >> n) | (a.hi << (64 - n))};
}

U128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFFu;
    const std::uint64_t aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFFu;
    const std::uint64_t bHi = b >> 32;
    const std::uint64_t lolo = aLo * bLo;
    const std::uint64_t hilo = aHi * bLo;
    const std::uint64_t lohi = aLo * bHi;
    const std::uint64_t hihi = aHi * bHi;
    const std::uint64_t middle = (lolo >> 32) + (hilo & 0xFFFFFFFFu) + (lohi & 0xFFFFFFFFu);
    return {hihi + (hilo >> 32) + (lohi >> 32) + (middle >> 32),
            (middle << 32) | (lolo & 0xFFFFFFFFu)};
}

} // namespace

// Turns an exact magnitude, magnitude * 2^scale plus a nonzero remainder below its last bit
// when sticky is set, into the nearest SoftExtended.
struct ExtendedRounding {
    static SoftExtended Round(bool negative, int scale, U128 magnitude, bool sticky) {
        SoftExtended result;
        if (magnitude.IsZero()) {
            assert(!sticky);
            return result;
        }
        const int shift = magnitude.LeadingZeros();
        magnitude = ShiftLeft(magnitude, shift);
        scale -= shift;
        const bool roundBit = (magnitude.lo >> 63) != 0;
        const bool below = sticky || (magnitude.lo << 1) != 0;
        std::uint64_t significand = magnitude.hi;
        int exponent = scale + 127;
        if (roundBit && (below || (significand & 1) != 0)) {
            ++significand;
            if (significand == 0) {
                significand = std::uint64_t{1} << 63;
                ++exponent;
            }
        }
        result.negative = negative;
        result.exponent = exponent;
        result.significand = significand;
        return result;
    }

    static SoftExtended AddMagnitudes(bool negative, SoftExtended big, SoftExtended small,
                                      bool subtract) {
        bool sticky = false;
        const U128 a{big.significand, 0};
        const U128 b =
            ShiftRightSticky(U128{small.significand, 0}, big.exponent - small.exponent, sticky);
        const int scale = big.exponent - 127;
        if (subtract) {
            // Bits of b lost below the window make the true difference a little smaller.
            const U128 difference = sticky ? a - b - U128{0, 1} : a - b;
            return Round(negative, scale, difference, sticky);
        }
        U128 sum{a.hi + b.hi, a.lo + b.lo};
        if (sum.lo < a.lo) {
            ++sum.hi;
        }
        if (sum.hi < a.hi) {
            // Carry out of the top bit: make room for it.
            sticky = sticky || (sum.lo & 1) != 0;
            sum = {(sum.hi >> 1) | (std::uint64_t{1} << 63), (sum.lo >> 1) | (sum.hi << 63)};
            return Round(negative, scale + 1, sum, sticky);
        }
        return Round(negative, scale, sum, sticky);
    }

    static bool MagnitudeLess(SoftExtended a, SoftExtended b) {
        if (a.significand == 0 || b.significand == 0) {
            return a.significand < b.significand;
        }
        return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
    }

    static SoftExtended Add(SoftExtended a, SoftExtended b) {
        if (b.significand == 0) {
            return a;
        }
        if (a.significand == 0) {
            return b;
        }
        const bool subtract = a.negative != b.negative;
        if (MagnitudeLess(a, b)) {
            return AddMagnitudes(b.negative, b, a, subtract);
        }
        if (subtract && a.exponent == b.exponent && a.significand == b.significand) {
            return {};
        }
        return AddMagnitudes(a.negative, a, b, subtract);
    }
};

SoftExtended::SoftExtended(double value) {
    assert(std::isfinite(value));
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    if (field == 0 && fraction == 0) {
        return;
    }
    negative = (bits >> 63) != 0;
    if (field == 0) {
        // Subnormal: no implicit bit, so normalise the fraction by hand.
        const int shift = std::countl_zero(fraction);
        exponent = -1022 - (shift - 11);
        significand = fraction << shift;
        return;
    }
    exponent = field - 1023;
    significand = (fraction | (std::uint64_t{1} << 52)) << 11;
}

SoftExtended::SoftExtended(std::int32_t value) {
    if (value == 0) {
        return;
    }
    negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    const int shift = std::countl_zero(magnitude);
    exponent = 63 - shift;
    significand = magnitude << shift;
}

SoftExtended SoftExtended::Hundredth() {
    SoftExtended hundredth;
    hundredth.exponent = -7;
    hundredth.significand = 0xA3D70A3D70A3D70Au; // 2^70 / 100, rounded to nearest
    return hundredth;
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return ExtendedRounding::Add(a, b);
}

SoftExtended operator-(SoftExtended a, SoftExtended b) {
    b.negative = !b.negative;
    return ExtendedRounding::Add(a, b);
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (a.significand == 0 || b.significand == 0) {
        return {};
    }
    return ExtendedRounding::Round(a.negative != b.negative, a.exponent + b.exponent - 126,
                                   Multiply(a.significand, b.significand), false);
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
    assert(b.significand != 0);
    if (a.significand == 0) {
        return {};
    }
    // Long division to 66 quotient bits: with both significands in [2^63, 2^64) that is at
    // least 65 significant bits, and the remainder tells whether anything is left below.
    const U128 divisor{0, b.significand};
    U128 remainder{0, a.significand};
    U128 quotient;
    for (int bit = 0; bit < 66; ++bit) {
        quotient = ShiftLeft(quotient, 1);
        if (remainder >= divisor) {
            remainder = remainder - divisor;
            quotient.lo |= 1;
        }
        remainder = ShiftLeft(remainder, 1);
    }
    return ExtendedRounding::Round(a.negative != b.negative, a.exponent - b.exponent - 65, quotient,
                                   !remainder.IsZero());
}

double SoftExtended::ToDouble() const {
    if (significand == 0) {
        return negative ? -0.0 : 0.0;
    }
    std::uint64_t top = significand >> 11;
    int binaryExponent = exponent;
    const std::uint64_t rest = significand & 0x7FFu;
    if (rest > 0x400u || (rest == 0x400u && (top & 1) != 0)) {
        ++top;
        if (top == std::uint64_t{1} << 53) {
            top >>= 1;
            ++binaryExponent;
        }
    }
    if (binaryExponent < -1022 || binaryExponent > 1023) {
        // Beyond the normal doubles: overflow to infinity, or a subnormal rounded twice.
        const double magnitude = std::ldexp(static_cast<double>(top), binaryExponent - 52);
        return negative ? -magnitude : magnitude;
    }
    const std::uint64_t bits = (negative ? std::uint64_t{1} << 63 : 0) |
                               static_cast<std::uint64_t>(binaryExponent + 1023) << 52 |
                               (top & ((std::uint64_t{1} << 52) - 1));
    return std::bit_cast<double>(bits);
}

std::int32_t SoftExtended::ToNearestInt() const {
    if (significand == 0 || exponent < -1) {
        return 0; // below one half
    }
    assert(exponent < 31);
    // Split into whole and fraction; at exponent -1 everything is fraction.
    const int fractionBits = 63 - exponent;
    std::uint64_t whole = fractionBits == 64 ? 0 : significand >> fractionBits;
    const std::uint64_t fraction =
        fractionBits == 64 ? significand : significand & ((std::uint64_t{1} << fractionBits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    if (fraction > half || (fraction == half && (whole & 1) != 0)) {
        ++whole;
    }
    const auto magnitude = static_cast<std::int64_t>(whole);
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

} // namespace kreslitko
