// SPDX-License-Identifier: MIT
#pragma once

#include <concepts>
#include <cstdint>

namespace kreslitko {

// What the plot needs of its arithmetic: binary numbers with a 64-bit significand, made
// exactly from a double or an int32, with + - * / each rounded once to nearest, ties to even,
// and results rounded to the nearest double or int32, ties to even. Two types that meet this
// give the same pixels.
template <typename E>
concept ExtendedArithmetic = requires(const E a, const E b) {
    requires std::semiregular<E>;
    requires std::constructible_from<E, double>;
    requires std::constructible_from<E, std::int32_t>;
    { E::Hundredth() } -> std::same_as<E>;
    { a + b } -> std::same_as<E>;
    { a - b } -> std::same_as<E>;
    { (a * b) } -> std::same_as<E>; // in parentheses, which every clang-format reads as a product
    { a / b } -> std::same_as<E>;
    { a.ToDouble() } -> std::same_as<double>;
    { a.ToNearestInt() } -> std::same_as<std::int32_t>;
};

} // namespace kreslitko
