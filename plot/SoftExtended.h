// SPDX-License-Identifier: MIT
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

    friend SoftExtended operator+(SoftExtended a, SoftExtended b);
    friend SoftExtended operator-(SoftExtended a, SoftExtended b);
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
    // Every nonzero value has the top bit set. Zero is a zero significand at an exponent far
    // below every other value's, so that a sum needs no case for it: aligned below the other
    // operand, it leaves nothing.
    static constexpr int kPointBit = 63;
    static constexpr std::uint64_t kTopBit = std::uint64_t{1} << kPointBit;
    static constexpr std::int32_t kZeroExponent = -(1 << 30);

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

    // a + b, where b takes the sign bNegative: the subtraction flips it.
    static SoftExtended Sum(SoftExtended a, SoftExtended b, bool bNegative);
    // b at a's scale, as the bits from a's top bit down (high) and the 64 below them (low):
    // exact for shifts up to 64; beyond that the bits past low fold into its lowest bit.
    static WideWords AlignedBelow(SoftExtended a, SoftExtended b);
    static WideWords AlignedFarBelow(std::uint64_t significand, std::uint32_t shift);
    // |a| + |b| and |a| - |b| for a.exponent >= b.exponent: a's significand in high, b
    // aligned below it, then rounded; the sign is a's, or at equal exponents the larger's.
    static SoftExtended AddMagnitudes(SoftExtended a, SoftExtended b);
    static SoftExtended SubtractMagnitudes(SoftExtended a, SoftExtended b);
    // Nearest, ties to even, from low: above 2^63 rounds up, 2^63 exactly is the tie.
    static SoftExtended RoundAndPack(Unrounded exact);

    // The cases kept out of line, so that the common ones inline: zero and subnormal doubles,
    // alignment by 64 bits or more, and results beyond the normal doubles.
    static SoftExtended FromSubnormal(bool negative, std::uint64_t fraction);
    [[nodiscard]] double ToDoubleOutsideNormalRange() const;

    bool negative = false;
    std::int32_t exponent = kZeroExponent;
    std::uint64_t significand = 0;
};

// A double's bits: sign, 11 exponent bits biased by 1023, 52 fraction bits below an implicit
// one; the fraction moved to the top of the significand keeps the scale.
inline SoftExtended::SoftExtended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto field = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
    assert(field != 0x7FF);
    if (field == 0) [[unlikely]] {
        *this = FromSubnormal((bits >> 63) != 0, bits & ((std::uint64_t{1} << 52) - 1));
        return;
    }
    negative = (bits >> 63) != 0;
    exponent = field - 1023;
    significand = (bits << 11) | kTopBit;
}

inline SoftExtended SoftExtended::Sum(SoftExtended a, SoftExtended b, bool bNegative) {
    b.negative = bNegative;
    if (a.exponent < b.exponent) {
        std::swap(a, b);
    }
    return a.negative == b.negative ? AddMagnitudes(a, b) : SubtractMagnitudes(a, b);
}

inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return SoftExtended::Sum(a, b, b.negative);
}

inline SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return SoftExtended::Sum(a, b, !b.negative);
}

// a.exponent >= b.exponent; b's part above and below a's last bit.
inline WideWords SoftExtended::AlignedBelow(SoftExtended a, SoftExtended b) {
    const auto shift = static_cast<std::uint32_t>(a.exponent - b.exponent);
    // Shifting by 1 first keeps each count below 64: shift 0 leaves low empty.
    if (shift < 64) [[likely]] {
        return {b.significand >> shift, (b.significand << 1) << (63 - shift)};
    }
    return AlignedFarBelow(b.significand, shift);
}

// a.exponent >= b.exponent.
inline SoftExtended SoftExtended::AddMagnitudes(SoftExtended a, SoftExtended b) {
    const WideWords bAligned = AlignedBelow(a, b);
    const std::uint64_t high = a.significand + bAligned.high;
    if (high < bAligned.high) {
        // Carried out of the top: one bit to the right, the bit lost from low kept sticky.
        return RoundAndPack({a.negative, a.exponent + 1, (high >> 1) | kTopBit,
                             (high << 63) | (bAligned.low >> 1) | (bAligned.low & 1)});
    }
    return RoundAndPack({a.negative, a.exponent, high, bAligned.low});
}

// a.exponent >= b.exponent.
inline SoftExtended SoftExtended::SubtractMagnitudes(SoftExtended a, SoftExtended b) {
    if (a.exponent == b.exponent) {
        // Exact in one word, and either may be the larger; cancellation only shifts it up.
        if (a.significand == b.significand) [[unlikely]] {
            return {}; // a - a
        }
        const bool bLarger = b.significand > a.significand;
        const std::uint64_t difference =
            bLarger ? b.significand - a.significand : a.significand - b.significand;
        const int lead = std::countl_zero(difference);
        return {a.negative != bLarger, a.exponent - lead, difference << lead};
    }
    const WideWords bAligned = AlignedBelow(a, b);
    Unrounded exact{a.negative, a.exponent,
                    a.significand - bAligned.high - (bAligned.low != 0 ? 1 : 0),
                    std::uint64_t{0} - bAligned.low};
    if (exact.high == 0) [[unlikely]] {
        // Only at shift 1, where low holds a single bit: move it up a whole word.
        exact = {exact.negative, exact.exponent - 64, exact.low, 0};
    }
    const int lead = std::countl_zero(exact.high);
    exact.high = (exact.high << lead) | ((exact.low >> 1) >> (63 - lead));
    exact.low <<= lead;
    exact.exponent -= lead;
    return RoundAndPack(exact);
}

inline SoftExtended SoftExtended::RoundAndPack(Unrounded exact) {
    // low + 2^63 carries from 2^63 up when high is odd, low + 2^63 - 1 only above 2^63 when
    // it is even: the carry is the rounding increment, with no branch on random bits.
    const std::uint64_t biased = exact.low + (kTopBit - 1) + (exact.high & 1);
    std::uint64_t significand = exact.high + static_cast<std::uint64_t>(biased < exact.low);
    if (significand < exact.high) [[unlikely]] {
        // Rounded up from all ones to the next power of two.
        significand = kTopBit;
        ++exact.exponent;
    }
    return {exact.negative, exact.exponent, significand};
}

// (high, low) = a * b in [2^126, 2^128), at a.exponent + b.exponent + 1 by the scale rule; a
// product below 2^127 moves up one bit.
inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
    if (a.IsZero() || b.IsZero()) [[unlikely]] {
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
    if (exponent < -1022 || exponent > 1023) [[unlikely]] {
        return ToDoubleOutsideNormalRange();
    }
    std::uint64_t top = significand >> 11;
    const std::uint64_t rest = significand & 0x7FF;
    top += static_cast<std::uint64_t>(rest > 0x400) |
           (static_cast<std::uint64_t>(rest == 0x400) & top);
    const std::uint64_t bits = (static_cast<std::uint64_t>(negative) << 63) +
                               (static_cast<std::uint64_t>(exponent + 1022) << 52) + top;
    return std::bit_cast<double>(bits);
}

// With fractionBits = kPointBit - exponent, the whole part is the significand shifted right by
// them and the fraction the bits shifted out, moved to the top of a word: then rounding is
// the same carry as in RoundAndPack.
inline std::int32_t SoftExtended::ToNearestInt() const {
    if (exponent < -1) [[unlikely]] {
        return 0; // below one half, zero included
    }
    assert(exponent <= 31);
    const int fractionBits = kPointBit - exponent; // 32 to 64
    const std::uint64_t whole = (significand >> (fractionBits - 1)) >> 1;
    const std::uint64_t fraction = significand << (64 - fractionBits);
    const std::uint64_t biased = fraction + (kTopBit - 1) + (whole & 1);
    const auto rounded =
        static_cast<std::int64_t>(whole + static_cast<std::uint64_t>(biased < fraction));
    return static_cast<std::int32_t>(negative ? -rounded : rounded);
}

} // namespace kreslitko
