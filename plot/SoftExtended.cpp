// SPDX-License-Identifier: MIT
#include "SoftExtended.h"

#include <limits>

namespace kreslitko {

// No implicit bit: value = fraction * 2^-1074, so a fraction whose top set bit is bit 63 - lead
// after the shift has the exponent -1074 + 63 - lead.
SoftExtended SoftExtended::FromSubnormal(bool negative, std::uint64_t fraction) {
    if (fraction == 0) {
        return {};
    }
    const int lead = std::countl_zero(fraction);
    return {negative, -1074 + kPointBit - lead, fraction << lead};
}

// Shift 64 or more: nothing reaches high; what reaches low is kept, the rest folds into low's
// lowest bit.
WideWords SoftExtended::AlignedFarBelow(std::uint64_t significand, std::uint32_t shift) {
    if (shift >= 128) {
        return {0, static_cast<std::uint64_t>(significand != 0)};
    }
    const bool rest = ((significand << 1) << (127 - shift)) != 0;
    return {0, (significand >> (shift - 64)) | static_cast<std::uint64_t>(rest)};
}

SoftExtended::SoftExtended(std::int32_t value) {
    if (value == 0) {
        return;
    }
    negative = value < 0;
    const std::uint64_t magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(value)
                                             : static_cast<std::uint64_t>(value);
    const int lead = std::countl_zero(magnitude);
    exponent = kPointBit - lead;
    significand = magnitude << lead;
}

SoftExtended SoftExtended::Hundredth() {
    // 2^70 / 100 rounded to nearest, at exponent -7: 0.01 lies in [2^-7, 2^-6).
    return {false, -7, 0xA3D70A3D70A3D70Au};
}

// a / b = (a.significand / b.significand) * 2^(a.exponent - b.exponent), the first factor in
// (1/2, 2). Dividing a.significand * 2^63 when it is at least b.significand, else * 2^64, puts
// a 64-bit quotient with its top bit set at the scale rule's point; the remainder gives the
// next quotient bit and whether anything is left below it.
SoftExtended operator/(SoftExtended a, SoftExtended b) {
    assert(!b.IsZero());
    if (a.IsZero()) {
        return {};
    }
    const bool atLeastOne = a.significand >= b.significand;
    const WideWords numerator = atLeastOne ? WideWords{a.significand >> 1, a.significand << 63}
                                           : WideWords{a.significand, 0};
    const auto [quotient, remainder] = Divide(numerator, b.significand);
    // 2 * remainder against the divisor, without overflowing a word.
    const bool half = remainder >= b.significand - remainder;
    const bool below = half ? remainder != b.significand - remainder : remainder != 0;
    const std::uint64_t low =
        (static_cast<std::uint64_t>(half) << 63) | static_cast<std::uint64_t>(below);
    return SoftExtended::RoundAndPack(
        {a.negative != b.negative, a.exponent - b.exponent - (atLeastOne ? 0 : 1), quotient, low});
}

// Above the largest double's binade: infinity. Below the smallest normal one (zero included)
// the double's last bit is worth 2^-1074, so the significand is rounded once, at that bit.
double SoftExtended::ToDoubleOutsideNormalRange() const {
    if (exponent > 1023) {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    // The significand's last bit is worth 2^(exponent - 63); this many bits go.
    const int drop = -1074 - (exponent - kPointBit); // at least 12
    std::uint64_t kept = 0;
    std::uint64_t rest = significand; // the dropped bits, at the top of the word
    if (drop < 64) {
        kept = significand >> drop;
        rest = significand << (64 - drop);
    } else if (drop > 64) {
        rest = static_cast<std::uint64_t>(significand != 0); // below half the smallest one
    }
    kept += (rest > kTopBit || (rest == kTopBit && (kept & 1) != 0)) ? 1 : 0;
    // A subnormal that rounds up to 2^-1022 carries into the exponent field by itself.
    return std::bit_cast<double>((static_cast<std::uint64_t>(negative) << 63) | kept);
}

} // namespace kreslitko
