#pragma once

#include "WideWords.h"

#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

namespace kreslitko {

// A binary floating-point number with a 64-bit significand, computed in integers so that it
// gives the same results on every compiler and processor. Each operation rounds its exact
// result once, to nearest with ties to even. Finite values only, and zero has no sign; the
// plot's values are far from the ends of the double range. The operations the plot repeats
// are defined here so that they inline; the rest is in SoftExtended.cpp.
class SoftExtended {
public:
    constexpr SoftExtended() = default;
    explicit SoftExtended(double value);
    explicit SoftExtended(std::int32_t value);

    // 0.01 rounded to a 64-bit significand (0.0099999999999999999997967...).
    static SoftExtended Hundredth();

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Sum(a, b, b.negative); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Sum(a, b, !b.negative); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b);
    // The divisor must not be zero.
    friend SoftExtended operator/(SoftExtended a, SoftExtended b);

    // Rounded to the nearest double, ties to even; beyond the double range, infinity.
    [[nodiscard]] double ToDouble() const;
    // Rounded to the nearest integer, ties to even; the value must lie in the int32 range.
    [[nodiscard]] std::int32_t ToNearestInt() const;

private:
    // The scale rule: value = (negative ? -1 : 1) * significand * 2^(exponent - kPointBit),
    // so a significand with its top bit set (kTopBit) lies in [2^exponent, 2^(exponent + 1)).
    // Every nonzero value has the top bit set; zero is all fields zero.
    static constexpr int kPointBit = 63;
    static constexpr std::uint64_t kTopBit = std::uint64_t{1} << kPointBit;

    // An exact result before rounding, at the same scale: the significand is high, and low
    // holds the 64 bits below high's last one. Its lowest bit may stand for any nonzero bits
    // further below (sticky), which cannot change how low rounds.
    struct Unrounded {
        bool negative;
        std::int32_t exponent;
        std::uint64_t high;
        std::uint64_t low;
    };

    constexpr SoftExtended(bool negative, std::int32_t exponent, std::uint64_t significand)
        : negative(negative), exponent(exponent), significand(significand) {}

    [[nodiscard]] bool IsZero() const { return significand == 0; }
    // |a| < |b|, for nonzero a and b.
    static bool MagnitudeBelow(SoftExtended a, SoftExtended b) {
        return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
    }

    // a + b, where b takes the sign bNegative: the subtraction flips it.
    static SoftExtended Sum(SoftExtended a, SoftExtended b, bool bNegative);
    // |a| + |b| with the given sign; high gets the larger exponent's significand, the
    // smaller one is shifted into high and low, exactly for every shift up to 64.
    static SoftExtended AddMagnitudes(bool negative, SoftExtended a, SoftExtended b);
    // |a| - |b| with the given sign, |a| > |b|; exact in high and low for shifts up to 64,
    // and beyond that b folds into low's lowest bit.
    static SoftExtended SubtractMagnitudes(bool negative, SoftExtended a, SoftExtended b);
    // Nearest, ties to even, from low: above 2^63 rounds up, 2^63 exactly is the tie.
    static SoftExtended RoundAndPack(Unrounded exact);

    // The cases kept out of line: zero and subnormal doubles, and results beyond the normal
    // doubles.
    static SoftExtended FromSubnormal(bool negative, std::uint64_t fraction);
    [[nodiscard]] double ToDoubleOutsideNormalRange() const;

    bool negative = false;
    std::int32_t exponent = 0;
    std::uint64_t significand = 0;
};

// A double's bits: sign, 11 exponent bits biased by 1023, 52 fraction bits below an implicit
// one; the fraction moved to the top of the significand keeps the scale.
inline SoftExtended::SoftExtended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    assert(field != 0x7FF);
    if (field == 0) {
        *this = FromSubnormal((bits >> 63) != 0, bits & ((std::uint64_t{1} << 52) - 1));
        return;
    }
    negative = (bits >> 63) != 0;
    exponent = field - 1023;
    significand = (bits << 11) | kTopBit;
}

inline SoftExtended SoftExtended::Sum(SoftExtended a, SoftExtended b, bool bNegative) {
    if (b.IsZero()) {
        return a;
    }
    b.negative = bNegative;
    if (a.IsZero()) {
        return b;
    }
    if (a.negative == b.negative) {
        return a.exponent >= b.exponent ? AddMagnitudes(a.negative, a, b)
                                        : AddMagnitudes(a.negative, b, a);
    }
    if (MagnitudeBelow(a, b)) {
        return SubtractMagnitudes(b.negative, b, a);
    }
    if (a.exponent == b.exponent && a.significand == b.significand) {
        return {};
    }
    return SubtractMagnitudes(a.negative, a, b);
}

// a.exponent >= b.exponent.
inline SoftExtended SoftExtended::AddMagnitudes(bool negative, SoftExtended a, SoftExtended b) {
    const auto shift = static_cast<std::uint32_t>(a.exponent - b.exponent);
    if (shift > 64) {
        // |b| < 2^(b.exponent + 1) <= half an ulp of a: a is the nearest.
        return {negative, a.exponent, a.significand};
    }
    if (shift == 0) {
        // Both top bits set: the sum carries, and one bit drops into low.
        const std::uint64_t sum = a.significand + b.significand;
        return RoundAndPack({negative, a.exponent + 1, (sum >> 1) | kTopBit, sum << 63});
    }
    const std::uint64_t bHigh = (b.significand >> 1) >> (shift - 1);
    const std::uint64_t bLow = b.significand << (64 - shift); // shift 64: all of b
    const std::uint64_t high = a.significand + bHigh;
    if (high < bHigh) {
        // Carried out of the top: one bit to the right, the bit lost from low kept sticky.
        return RoundAndPack({negative, a.exponent + 1, (high >> 1) | kTopBit,
                             (high << 63) | (bLow >> 1) | (bLow & 1)});
    }
    return RoundAndPack({negative, a.exponent, high, bLow});
}

// |a| > |b|.
inline SoftExtended SoftExtended::SubtractMagnitudes(bool negative, SoftExtended a,
                                                     SoftExtended b) {
    const auto shift = static_cast<std::uint32_t>(a.exponent - b.exponent);
    if (shift == 0) {
        // Exact in one word; cancellation only shifts it up.
        const std::uint64_t difference = a.significand - b.significand;
        const int lead = std::countl_zero(difference);
        return {negative, a.exponent - lead, difference << lead};
    }
    std::uint64_t bHigh = 0;
    std::uint64_t bLow = 0;
    if (shift <= 64) {
        bHigh = (b.significand >> 1) >> (shift - 1);
        bLow = b.significand << (64 - shift);
    } else {
        // Below low's last bit: keep what reaches into low, fold the rest into its lowest bit.
        bLow = shift < 128 ? (b.significand >> (shift - 64)) |
                                 static_cast<std::uint64_t>((b.significand << (128 - shift)) != 0)
                           : 1;
    }
    Unrounded exact{negative, a.exponent, a.significand - bHigh - (bLow != 0 ? 1 : 0),
                    std::uint64_t{0} - bLow};
    if (exact.high == 0) {
        // Only at shift 1, where low holds a single bit: move it up a whole word.
        exact = {negative, exact.exponent - 64, exact.low, 0};
    }
    const int lead = std::countl_zero(exact.high);
    if (lead != 0) {
        exact.high = (exact.high << lead) | (exact.low >> (64 - lead));
        exact.low <<= lead;
        exact.exponent -= lead;
    }
    return RoundAndPack(exact);
}

inline SoftExtended SoftExtended::RoundAndPack(Unrounded exact) {
    const bool up = exact.low > kTopBit || (exact.low == kTopBit && (exact.high & 1) != 0);
    std::uint64_t significand = exact.high + (up ? 1 : 0);
    if (significand == 0) {
        // Rounded up from all ones to the next power of two.
        significand = kTopBit;
        ++exact.exponent;
    }
    return {exact.negative, exact.exponent, significand};
}

// (high, low) = a * b in [2^126, 2^128), at a.exponent + b.exponent + 1 by the scale rule; a
// product below 2^127 moves up one bit.
inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (a.IsZero() || b.IsZero()) {
        return {};
    }
    const WideWords product = Multiply(a.significand, b.significand);
    SoftExtended::Unrounded exact{a.negative != b.negative, a.exponent + b.exponent + 1,
                                  product.high, product.low};
    if ((exact.high & SoftExtended::kTopBit) == 0) {
        exact = {exact.negative, exact.exponent - 1, (exact.high << 1) | (exact.low >> 63),
                 exact.low << 1};
    }
    return SoftExtended::RoundAndPack(exact);
}

// The top 53 bits rounded on the 11 below them, ties to even; adding the rounded significand,
// implicit bit included, onto the exponent field lets a carry step the exponent up, and past
// the largest double gives infinity.
inline double SoftExtended::ToDouble() const {
    if (IsZero()) {
        return 0.0;
    }
    if (exponent < -1022 || exponent > 1023) {
        return ToDoubleOutsideNormalRange();
    }
    std::uint64_t top = significand >> 11;
    const std::uint64_t rest = significand & 0x7FF;
    top += (rest > 0x400 || (rest == 0x400 && (top & 1) != 0)) ? 1 : 0;
    const std::uint64_t bits = (static_cast<std::uint64_t>(negative) << 63) +
                               (static_cast<std::uint64_t>(exponent + 1022) << 52) + top;
    return std::bit_cast<double>(bits);
}

// In halves, the value is significand >> (kPointBit - 1 - exponent); its last bit is the
// half, and the bits shifted out decide a tie.
inline std::int32_t SoftExtended::ToNearestInt() const {
    if (IsZero() || exponent < -1) {
        return 0; // below one half
    }
    assert(exponent <= 31);
    const int shift = kPointBit - 1 - exponent; // 31 to 63
    const std::uint64_t halves = significand >> shift;
    const bool below = (significand << (64 - shift)) != 0;
    std::int64_t whole = static_cast<std::int64_t>(halves >> 1);
    if ((halves & 1) != 0 && (below || (whole & 1) != 0)) {
        ++whole;
    }
    return static_cast<std::int32_t>(negative ? -whole : whole);
}

} // namespace kreslitko
