// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#if defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
#include <intrin.h>
#endif

namespace kreslitko {

// An unsigned 128-bit number as two words: high * 2^64 + low.
struct WideWords {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    friend constexpr bool operator==(const WideWords&, const WideWords&) = default;
};

// The quotient and remainder of a 128 / 64 division.
struct WideQuotient {
    std::uint64_t quotient = 0;
    std::uint64_t remainder = 0;
    friend constexpr bool operator==(const WideQuotient&, const WideQuotient&) = default;
};

#if defined(__SIZEOF_INT128__)
__extension__ using Uint128 = unsigned __int128;
#endif

// a * b from four 32 x 32 -> 64 products: for compilers with no wider multiplication.
constexpr WideWords MultiplyByLimbs(std::uint64_t a, std::uint64_t b) {
    constexpr std::uint64_t kLimb = 0xFFFFFFFFu;
    const std::uint64_t lowLow = (a & kLimb) * (b & kLimb);
    const std::uint64_t highLow = (a >> 32) * (b & kLimb);
    const std::uint64_t lowHigh = (a & kLimb) * (b >> 32);
    const std::uint64_t highHigh = (a >> 32) * (b >> 32);
    // At most 3 * (2^32 - 1), so the middle column cannot overflow.
    const std::uint64_t middle = (lowLow >> 32) + (highLow & kLimb) + (lowHigh & kLimb);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & kLimb)};
}

// numerator / divisor one quotient bit at a time: for compilers with no 128 / 64 division.
// Requires numerator.high < divisor, so that the quotient fits in 64 bits.
constexpr WideQuotient DivideByBits(WideWords numerator, std::uint64_t divisor) {
    std::uint64_t remainder = numerator.high;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        // remainder < divisor before the shift, so 2 * remainder + 1 < 2 * divisor: one
        // subtraction always brings it back below the divisor.
        const bool carry = (remainder >> 63) != 0;
        remainder = (remainder << 1) | ((numerator.low >> bit) & 1);
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient |= std::uint64_t{1} << bit;
        }
    }
    return {quotient, remainder};
}

// The exact 128-bit product a * b.
inline WideWords Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    const Uint128 product = Uint128{a} * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#elif defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
    WideWords product;
    product.low = _umul128(a, b, &product.high);
    return product;
#else
    return MultiplyByLimbs(a, b);
#endif
}

// numerator / divisor and its remainder; requires numerator.high < divisor.
inline WideQuotient Divide(WideWords numerator, std::uint64_t divisor) {
#if defined(__SIZEOF_INT128__)
    const Uint128 wide = (Uint128{numerator.high} << 64) | numerator.low;
    return {static_cast<std::uint64_t>(wide / divisor), static_cast<std::uint64_t>(wide % divisor)};
#elif defined(_MSC_VER) && defined(_M_X64) && !defined(__clang__)
    WideQuotient result;
    result.quotient = _udiv128(numerator.high, numerator.low, divisor, &result.remainder);
    return result;
#else
    return DivideByBits(numerator, divisor);
#endif
}

} // namespace kreslitko
