// SPDX-License-Identifier: MIT
#include "SoftExtended.h"
#include "HardwareExtended.h"
#include "WideWords.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kreslitko {
namespace {

// An extended value as the exact pair (nearest double, exact remainder), comparable across
// both implementations and with known values.
template <typename E> std::pair<double, double> Split(E value) {
    const double high = value.ToDouble();
    // The subtraction cancels the top 53 bits, so at most 11 significant bits are left and neither
    // step here rounds. The remainder may be negative: 1 - 2^-64 has 1 as its nearest double and
    // gives {1, -2^-64}.
    return {high, (value - E(high)).ToDouble()};
}

// significand * 2^(exponent - 63) exactly, from its top 53 and low 11 bits; both doubles are
// exact, and so is their sum with a 64-bit significand.
template <typename E> E Make(bool negative, int exponent, std::uint64_t significand) {
    // The upper part stays below 2^53, which a double holds exactly. With exponent 0 and
    // significand 2^63 + 1 it is 2^52 * 2^-52 = 1, and the lower part is 2^-63.
    const double high = std::ldexp(static_cast<double>(significand >> 11), exponent - 52);
    const double low = std::ldexp(static_cast<double>(significand & 0x7FF), exponent - 63);
    const E magnitude = E(high) + E(low);
    // The sign is applied by subtracting from zero, so both implementations need only a
    // constructor from double, + and -.
    return negative ? E(0) - magnitude : magnitude;
}

// 2^exponent as a SoftExtended.
SoftExtended Power(int exponent) {
    // Exact for exponents from -1074 to 1023. Outside that range ldexp gives zero or infinity, so
    // a larger power has to be a product, such as Power(1000) * Power(74).
    return SoftExtended(std::ldexp(1.0, exponent));
}

struct RoundingCase {
    std::string what;
    // The result of the operation under test, worked out as the row is built. Every operator
    // rounds, so the grouping is part of the case: in 1 - (2^-65 + 2^-128) the bracket is exact
    // and the difference rounds down, while taking 2^-65 off first would tie back to 1.
    SoftExtended value;
    // The exact expected value as the sum of two doubles.
    double high;
    // The pair has to be split as Split does it, with `high` the double nearest to the value.
    // Another pair with the same sum would fail the comparison.
    double low;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Failures then show the case's text rather than the bytes of the object.
void PrintTo(const RoundingCase& c, std::ostream* out) {
    *out << c.what;
}

class SoftExtendedRounding : public ::testing::TestWithParam<RoundingCase> {};

TEST_P(SoftExtendedRounding, GivesTheNearestValueTiesToEven) {
    const RoundingCase& c = GetParam();
    // Both halves are compared because the nearest double alone would hide a wrong bit among the
    // last 11, which is where these cases differ.
    EXPECT_EQ(Split(c.value), std::pair(c.high, c.low));
}

const SoftExtended kOne(1.0);
// kTwo - Power(-63) is the largest value below 2, with all 64 significand bits set, so adding its
// last bit carries through the whole word.
const SoftExtended kTwo(2.0);

// The significand's last bit of 1 is 2^-63 (2^-64 just below 1). Each case names the shift
// between the operands' exponents that it aligns across.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, SoftExtendedRounding,
    ::testing::Values(
        RoundingCase{"1 + 2^-64 ties to the even 1 (shift 64)", kOne + Power(-64), 1.0, 0.0},
        RoundingCase{"1 + 2^-63 + 2^-64 ties up to the even 1 + 2^-62",
                     kOne + Power(-63) + Power(-64), 1.0, 0x1p-62},
        RoundingCase{"1 + (2^-64 + 2^-100): just above the tie, up",
                     kOne + SoftExtended(0x1p-64 + 0x1p-100), 1.0, 0x1p-63},
        RoundingCase{"1 + 2^-65 is below half an ulp (shift 65)", kOne + Power(-65), 1.0, 0.0},
        RoundingCase{"1 + 2^-200 far below (shift 200)", kOne + Power(-200), 1.0, 0.0},
        RoundingCase{"1 - 2^-64 is exact just below the binade", kOne - Power(-64), 1.0, -0x1p-64},
        RoundingCase{"1 - 2^-65 ties to the even 1 (shift 65)", kOne - Power(-65), 1.0, 0.0},
        RoundingCase{"1 - (2^-65 + 2^-110): past the tie, down to 1 - 2^-64",
                     kOne - SoftExtended(0x1p-65 + 0x1p-110), 1.0, -0x1p-64},
        RoundingCase{"1 - (2^-65 + 2^-128): the bit past low decides",
                     kOne - (Power(-65) + Power(-128)), 1.0, -0x1p-64},
        RoundingCase{"1 - 2^-127 rounds back to 1 (shift 127)", kOne - Power(-127), 1.0, 0.0},
        RoundingCase{"1 - 2^-128 rounds back to 1 (shift 128)", kOne - Power(-128), 1.0, 0.0},
        RoundingCase{"(1 + 2^-62) - 2^-65 is below half an ulp, stays",
                     kOne + Power(-62) - Power(-65), 1.0, 0x1p-62},
        RoundingCase{"(1 + 2^-63) - 2^-64 ties to the even 1 (shift 64)",
                     kOne + Power(-63) - Power(-64), 1.0, 0.0},
        RoundingCase{"(2 - 2^-63) + 2^-63 carries out to 2 exactly", kTwo - Power(-63) + Power(-63),
                     2.0, 0.0},
        RoundingCase{"(2 - 2^-63) + 2^-64 carries and ties to the even 2",
                     kTwo - Power(-63) + Power(-64), 2.0, 0.0},
        RoundingCase{"(2 - 2^-63) + (2 - 2^-63): equal exponents carry, exact",
                     (kTwo - Power(-63)) + (kTwo - Power(-63)), 4.0, -0x1p-62},
        RoundingCase{"(1 + 2^-63) - 1 cancels down to the last bit (shift 0)",
                     kOne + Power(-63) - kOne, 0x1p-63, 0.0},
        RoundingCase{"2 - ((1 + 2^-63) + (1 - 2^-63)) is zero",
                     kTwo - (kOne + Power(-63) + (kOne - Power(-63))), 0.0, 0.0},
        RoundingCase{"(1 + 2^-63) - (1 - 2^-64) cancels across one bit (shift 1)",
                     (kOne + Power(-63)) - (kOne - Power(-64)), 0x1.8p-63, 0.0},
        RoundingCase{"(1 + 2^-32)^2 = 1 + 2^-31 + 2^-64 ties to the even 1 + 2^-31",
                     (kOne + Power(-32)) * (kOne + Power(-32)), 1.0 + 0x1p-31, 0.0},
        RoundingCase{"(1 + 2^-32)(1 + 2^-32 + 2^-63) is past a tie, up",
                     (kOne + Power(-32)) * (kOne + Power(-32) + Power(-63)), 1.0 + 0x1p-31,
                     0x1p-62},
        RoundingCase{"(2 - 2^-63)^2 fills the top bit: 4 - 2^-61 after rounding",
                     (kTwo - Power(-63)) * (kTwo - Power(-63)), 4.0, -0x1p-61},
        RoundingCase{"1.5 * 1.5 = 2.25 moves up no bit", SoftExtended(1.5) * SoftExtended(1.5),
                     2.25, 0.0},
        RoundingCase{"1.25 * 1.25 = 1.5625 moves up one bit",
                     SoftExtended(1.25) * SoftExtended(1.25), 1.5625, 0.0},
        RoundingCase{"1 / 3 = 0xAAAAAAAAAAAAAAAB * 2^-65, rounded up", kOne / SoftExtended(3.0),
                     0x1.5555555555555p-2, 0x2ABp-65},
        RoundingCase{"2 / 3 divides a smaller significand", kTwo / SoftExtended(3.0),
                     0x1.5555555555555p-1, 0x2ABp-64},
        RoundingCase{"-7.5 / 2.5 is exact", SoftExtended(-7.5) / SoftExtended(2.5), -3.0, 0.0},
        RoundingCase{"321 / 7.5 = 42.8 rounded to 64 bits", SoftExtended(321) / SoftExtended(7.5),
                     0x1.5666666666666p+5, 0x1.998p-49},
        // 0.0099999999999999999997967, 2.0837e-19 below the double nearest to 0.01.
        RoundingCase{"0.01 is rounded to 64 bits, not to 53", SoftExtended::Hundredth(), 0.01,
                     -0x1.ecp-63}));

TEST(SoftExtended, StoredResultIsRoundedTwice) {
    // 2.5 * 42.799999999999997 is 106.99999999999999289 with 64 bits, exactly halfway between
    // two doubles; storing it ties to the even one, 107.
    const double kx = (SoftExtended(321) / SoftExtended(7.5)).ToDouble();
    EXPECT_EQ(kx, 42.8);
    EXPECT_EQ((SoftExtended(2.5) * SoftExtended(kx)).ToDouble(), 107.0);
}

// One expected double is enough here, since the conversion's own rounding is what is checked, and
// it may be infinite, zero or subnormal.
struct ToDoubleCase {
    std::string what;
    SoftExtended value;
    double expected;
};

void PrintTo(const ToDoubleCase& c, std::ostream* out) {
    *out << c.what;
}

class SoftExtendedToDouble : public ::testing::TestWithParam<ToDoubleCase> {};

TEST_P(SoftExtendedToDouble, RoundsOnceToNearestTiesToEven) {
    // The comparison is exact on purpose. EXPECT_DOUBLE_EQ accepts a distance of a few units in
    // the last place, so a tie broken the wrong way would pass.
    EXPECT_EQ(GetParam().value.ToDouble(), GetParam().expected);
}

using Limits = std::numeric_limits<double>;
const SoftExtended kDenormMin(Limits::denorm_min());

// The overflow rows turn on 2^1024 - 2^970, halfway between the largest double, 2^1024 - 2^971,
// and the next power of two. Its tie goes to infinity. Taking off 2^960, the last bit of a 64-bit
// significand at that size, is still exact and brings the result back to the largest double.
INSTANTIATE_TEST_SUITE_P(
    KnownValues, SoftExtendedToDouble,
    ::testing::Values(
        ToDoubleCase{"1 + 2^-53 ties to the even 1", kOne + Power(-53), 1.0},
        ToDoubleCase{"1 + 3 * 2^-53 ties to the even 1 + 2^-51", kOne + Power(-52) + Power(-53),
                     1.0 + 0x1p-51},
        ToDoubleCase{"1 + 2^-53 + 2^-63 is past the tie", kOne + Power(-53) + Power(-63),
                     1.0 + 0x1p-52},
        ToDoubleCase{"2 - 2^-63 rounds up into the next binade", kTwo - Power(-63), 2.0},
        ToDoubleCase{"zero", SoftExtended(), 0.0},
        ToDoubleCase{"the largest double stays", SoftExtended(Limits::max()), Limits::max()},
        ToDoubleCase{"the largest double and half its ulp ties up to infinity",
                     SoftExtended(Limits::max()) + SoftExtended(0x1p970), Limits::infinity()},
        ToDoubleCase{"just below that tie stays finite",
                     SoftExtended(Limits::max()) + SoftExtended(0x1p970) - SoftExtended(0x1p960),
                     Limits::max()},
        ToDoubleCase{"twice the largest double overflows to minus infinity",
                     SoftExtended(-Limits::max()) * kTwo, -Limits::infinity()},
        ToDoubleCase{"1.5 of the smallest subnormal ties to the even 2",
                     SoftExtended(1.5) * kDenormMin, 2 * Limits::denorm_min()},
        ToDoubleCase{"2.5 of it ties to the even 2", SoftExtended(2.5) * kDenormMin,
                     2 * Limits::denorm_min()},
        ToDoubleCase{"half of it ties to zero", SoftExtended(0.5) * kDenormMin, 0.0},
        ToDoubleCase{"a little more than half rounds up to it",
                     (SoftExtended(0.5) + Power(-60)) * kDenormMin, Limits::denorm_min()},
        ToDoubleCase{"a quarter of it is zero", SoftExtended(0.25) * kDenormMin, 0.0},
        // Rounded to 53 bits first, 1.5 - 2^-60 would become 1.5 and then tie up to 2.
        ToDoubleCase{"1.5 - 2^-60 of it is rounded once, down to 1",
                     (SoftExtended(1.5) - Power(-60)) * kDenormMin, Limits::denorm_min()},
        ToDoubleCase{"just below the smallest normal rounds up to it",
                     SoftExtended(Limits::min()) - SoftExtended(Limits::min()) * Power(-60),
                     Limits::min()},
        ToDoubleCase{"a subnormal converts back exactly", SoftExtended(-3 * Limits::denorm_min()),
                     -3 * Limits::denorm_min()}));

TEST(SoftExtended, EveryKindOfDoubleConvertsBothWaysExactly) {
    // Limits::min() / 3 is a subnormal with many bits set, unlike denorm_min, which has just one.
    // All the values fit in 64 bits, so neither direction may change them.
    for (const double value :
         {0.0, Limits::denorm_min(), -3 * Limits::denorm_min(), Limits::min() / 3, Limits::min(),
          0.1, -2.5, 1.0 - Limits::epsilon(), 1e300, Limits::max()}) {
        EXPECT_EQ(SoftExtended(value).ToDouble(), value) << value;
    }
    // A subnormal's significand is normalised: 2^-1074 * 2^1074 is one.
    EXPECT_EQ((kDenormMin * Power(1000) * Power(74)).ToDouble(), 1.0);
    // The comparison treats 0.0 and -0.0 as equal, so this asks for a zero of either sign.
    EXPECT_EQ(SoftExtended(-0.0).ToDouble(), 0.0);
}

struct NearestIntCase {
    SoftExtended value;
    std::int32_t expected;
};

TEST(SoftExtended, NearestIntegerTiesToEven) {
    const SoftExtended half(0.5);
    // The nudges are chosen to be exact at their size: 0.5 - 2^-64 and 0.5 + 2^-63 are distinct
    // extended values on either side of the tie, giving 0 and 1. The smallest integer is written
    // as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const std::vector<NearestIntCase> cases{
        {SoftExtended(160.5), 160},
        {SoftExtended(161.5), 162},
        {SoftExtended(-2.5), -2},
        {SoftExtended(-3.5), -4},
        {half, 0},
        {SoftExtended(-0.5), 0},
        {SoftExtended(1.5), 2},
        {half - Power(-64), 0},
        {half + Power(-63), 1},
        {SoftExtended(0.25), 0},
        {SoftExtended(), 0},
        {SoftExtended(2.5) + Power(-61), 3},
        {SoftExtended(160.5) - Power(-55), 160},
        {SoftExtended(2147483647.0), 2147483647},
        {SoftExtended(2147483646.5), 2147483646},
        {SoftExtended(-2147483648.0), -2147483647 - 1},
        {SoftExtended(-2147483647.5), -2147483647 - 1},
        {SoftExtended(1e-300), 0},
    };
    for (const auto& [value, expected] : cases) {
        // The message shows the nearest double, so a failure for 0.5 - 2^-64 prints 0.5.
        EXPECT_EQ(value.ToNearestInt(), expected) << value.ToDouble();
    }
}

// The fallbacks of the 128-bit helpers, for compilers without a 128-bit integer, against
// the helpers in use.
TEST(WideWords, LimbsAndBitsAgreeWithTheWideHelpers) {
    std::mt19937_64 random(7);
    std::vector<std::pair<std::uint64_t, std::uint64_t>> pairs{
        {0, 0}, {~0ull, ~0ull}, {1ull << 63, 1ull << 63}, {~0ull, 1}, {0xFFFFFFFFull, ~0ull}};
    for (int i = 0; i < 20000; ++i) {
        // Setting the last bit keeps the random divisors from being zero.
        pairs.emplace_back(random(), random() | 1);
    }
    for (const auto& [a, b] : pairs) {
        ASSERT_EQ(MultiplyByLimbs(a, b), Multiply(a, b)) << a << " * " << b;
        // The hand-written pair {0, 0} takes part in the multiplication only.
        if (b != 0) {
            // The high word has to be less than the divisor, or the quotient would not fit in 64
            // bits; the remainder a % b ensures that for any a.
            const WideWords numerator{a % b, random()};
            ASSERT_EQ(DivideByBits(numerator, b), Divide(numerator, b)) << a << " / " << b;
        }
    }
    // (2^64 - 1)^2 = (2^64 - 2) * 2^64 + 1, so the high word is 2^64 - 2 and the low word 1. This
    // pins the result to known numbers, where the loop shows only that two helpers agree.
    const WideWords product = MultiplyByLimbs(~0ull, ~0ull);
    EXPECT_EQ(product, (WideWords{~0ull - 1, 1}));
    // The largest numerator allowed for this divisor: the high word is one less than the divisor
    // and the low word is all ones. The quotient is 2^64 - 1 and the remainder 2^64 - 2.
    EXPECT_EQ(DivideByBits({~0ull - 1, ~0ull}, ~0ull), (WideQuotient{~0ull, ~0ull - 1}));
}

// significand * 2^(exponent - 63), the top bit set.
struct Operand {
    bool negative;
    // The exponent of the top bit, so the magnitude lies from 2^exponent up to, but not including,
    // 2^(exponent + 1).
    int exponent;
    std::uint64_t significand;
};

// Random operands and operations, bit for bit against the x87's own rounding.
class SoftExtendedAgainstHardware : public ::testing::Test {
protected:
    void SetUp() override {
        // Skipping in SetUp keeps the test body from running, so nothing is compared with a long
        // double that rounds to another width.
        if (!kHasHardwareExtended) {
            GTEST_SKIP() << "long double is not the 64-bit-significand format here";
        }
    }

    // Significands that make carries, ties and long runs of borrows likely, and plain random
    // ones.
    std::uint64_t RandomSignificand() {
        // The top bit is set in every significand returned here, so operands are normalised and
        // never zero, and Apply can divide by any of them.
        constexpr std::uint64_t kTop = 1ull << 63;
        switch (Pick(8)) {
        case 0:
            return ~0ull; // all ones: every carry runs through
        case 1:
            return kTop; // a power of two: subtraction drops below the binade
        case 2:
            return kTop | 1;
        case 3:
            // Pick(64) is at most 63, which keeps the shift defined. A shift of 32, for example,
            // gives 32 ones followed by 32 zeros.
            return ~0ull << Pick(64) | kTop; // ones then zeros: ties after alignment
        case 4:
            // Pick(63) stops at bit 62, so the second bit set is never the top one again.
            return kTop | (1ull << Pick(63));
        default:
            return random() | kTop;
        }
    }

    Operand RandomOperand(int exponentSpan) {
        // Pick(81) - 40 for a span of 40 gives exponents from -40 to 40. The draws happen in the
        // order written, as braced initialisers are evaluated from left to right.
        return {Pick(2) == 1, static_cast<int>(Pick(2 * exponentSpan + 1)) - exponentSpan,
                RandomSignificand()};
    }

    // b's exponent below a's by a shift around the word boundaries, or anywhere; its
    // significand sometimes a's own with a few bits changed, for cancellation.
    Operand Partner(const Operand& a) {
        static constexpr int kShifts[] = {0, 1, 2, 62, 63, 64, 65, 66, 126, 127, 128, 129};
        // Starts as an independent operand; the cases below replace its exponent or significand,
        // and the sign stays random. Nearly equal operands therefore cancel in a subtraction when
        // the signs agree and in an addition when they differ.
        Operand b = RandomOperand(40);
        switch (Pick(4)) {
        case 0:
            b.exponent = a.exponent - kShifts[Pick(std::size(kShifts))];
            break;
        case 1:
            // Shifts from 0 to 130, so the range runs a little past two whole words.
            b.exponent = a.exponent - static_cast<int>(Pick(131));
            break;
        case 2:
            b.exponent = a.exponent - static_cast<int>(Pick(2));
            // The shift of 1 to 63 confines the changes to the low bits: after a shift of 60 at
            // most the last 4 bits differ from a's, and nearly everything cancels.
            b.significand = a.significand ^ (random() >> (1 + Pick(63)));
            b.significand |= 1ull << 63;
            break;
        default:
            break;
        }
        return b;
    }

    // A number from 0 to count - 1; count must not be zero.
    std::uint64_t Pick(std::uint64_t count) { return random() % count; }

    // GoogleTest makes a new fixture for each test, so every test starts this fixed-seed sequence
    // from its beginning, whichever others ran before it.
    std::mt19937_64 random{20261222};
};

template <typename E> E Build(const Operand& o) {
    return Make<E>(o.negative, o.exponent, o.significand);
}

// The operation numbers are also the indices into kSymbols in the test below, so the two orders
// have to match.
template <typename E> E Apply(int op, E a, E b) {
    switch (op) {
    case 0:
        return a + b;
    case 1:
        return a - b;
    case 2:
        return a * b;
    default:
        return a / b;
    }
}

// Everything a result can be asked for: its value, its nearest double, its nearest integer.
template <typename E> std::array<double, 3> Observe(E value) {
    const auto [high, low] = Split(value);
    const double magnitude = std::fabs(value.ToDouble());
    // The integer is asked for only below 2.0e9, well inside the 32-bit range. Larger values put 0
    // on both sides and are still compared through `high` and `low`.
    return {high, low, magnitude < 2.0e9 ? static_cast<double>(value.ToNearestInt()) : 0.0};
}

TEST_F(SoftExtendedAgainstHardware, EveryOperationRoundsAlike) {
    constexpr int kPairs = 400000;
    static constexpr char kSymbols[] = "+-*/";
    for (int i = 0; i < kPairs; ++i) {
        const Operand a = RandomOperand(40);
        // Even rounds take a partner aimed at alignment and cancellation, odd rounds an unrelated
        // operand.
        const Operand b = i % 2 == 0 ? Partner(a) : RandomOperand(40);
        const auto [softA, softB] = std::pair(Build<SoftExtended>(a), Build<SoftExtended>(b));
        const auto [hardA, hardB] =
            std::pair(Build<HardwareExtended>(a), Build<HardwareExtended>(b));
        // Checked before any arithmetic, so that a difference already present in the operand is
        // not reported as one of an operation.
        ASSERT_EQ(Observe(softA), Observe(hardA)) << "building " << a.significand;
        for (const int op : {0, 1, 2, 3}) {
            // Both orders, so that each operand is sometimes the larger one.
            for (const bool swapped : {false, true}) {
                const auto soft = swapped ? Apply(op, softB, softA) : Apply(op, softA, softB);
                const auto hard = swapped ? Apply(op, hardB, hardA) : Apply(op, hardA, hardB);
                // The first mismatch ends the test, with operands and results printed in
                // hexadecimal so that the failing bits can be reproduced exactly. The stream
                // manipulators persist, hence the switching between hex and dec.
                if (Observe(soft) != Observe(hard)) {
                    FAIL() << std::hex << a.significand << "p" << std::dec << a.exponent << " "
                           << kSymbols[op] << " " << std::hex << b.significand << "p" << std::dec
                           << b.exponent << (swapped ? " (swapped)" : "") << ": " << std::hexfloat
                           << Split(soft).first << " + " << Split(soft).second << " against "
                           << Split(hard).first << " + " << Split(hard).second;
                }
            }
        }
    }
}

// Results at the ends of the double range, where the conversion to double rounds once at
// the subnormals' last bit, or overflows.
TEST_F(SoftExtendedAgainstHardware, ConversionAtTheEndsOfTheDoubleRange) {
    // ASSERT_EQ returns from this lambda only, so the loop carries on after a mismatch.
    const auto check = [](auto soft, auto hard) {
        ASSERT_EQ(soft.ToDouble(), hard.ToDouble()) << std::hexfloat << hard.ToDouble();
    };
    for (int i = 0; i < 100000; ++i) {
        const Operand a{Pick(2) == 1, 0, RandomSignificand()};
        const Operand b = RandomOperand(40);
        // From -1120 to -1001. With a factor b between 2^-40 and 2^41 the products fall on both
        // sides of the smallest normal, 2^-1022, and of the smallest subnormal, 2^-1074.
        const int tiny = static_cast<int>(Pick(120)) - 1120;
        // 2^-1120 is below any double, so the factor is split in two: -1120 becomes -560 and -560,
        // -1001 becomes -500 and -501. Multiplying by a power of two leaves the significand alone,
        // so before the conversion only the product with b rounds.
        const double tinyHalf = std::ldexp(1.0, tiny / 2);
        const double tinyRest = std::ldexp(1.0, tiny - tiny / 2);
        // From 2^980 to 2^1023, the largest power of two in a double, so that the products end up
        // below as well as above the overflow limit.
        const double huge = std::ldexp(1.0, 980 + static_cast<int>(Pick(44)));
        check(Build<SoftExtended>(a) * SoftExtended(tinyHalf) * SoftExtended(tinyRest) *
                  Build<SoftExtended>(b),
              Build<HardwareExtended>(a) * HardwareExtended(tinyHalf) * HardwareExtended(tinyRest) *
                  Build<HardwareExtended>(b));
        check(Build<SoftExtended>(a) * SoftExtended(huge) * Build<SoftExtended>(b),
              Build<HardwareExtended>(a) * HardwareExtended(huge) * Build<HardwareExtended>(b));
    }
}

TEST_F(SoftExtendedAgainstHardware, NearestIntegerOfHalvesAndNearHalves) {
    for (int i = 0; i < 200000; ++i) {
        // From -2^30 to 2^30 - 1, leaving room in 32 bits for the half and the nudge. The cast to
        // a signed type comes first because Pick is unsigned and the difference may be negative.
        const double whole = static_cast<double>(static_cast<std::int64_t>(Pick(1ull << 31)) -
                                                 (std::int64_t{1} << 30));
        const int below = static_cast<int>(Pick(70));
        // The factor is -1, 0 or 1; subtracting the double 1.0 avoids an unsigned wrap at 0. With
        // whole = 2 and below = 3 the sums are 2.375, 2.5 and 2.625, which round to 2, 2 and 3.
        const double nudge = (Pick(3) - 1.0) * std::ldexp(1.0, -below);
        // A nudge too small for the 64-bit sum is rounded away, so both sides also have to agree
        // on when only the exact half is left.
        const auto soft = SoftExtended(whole) + SoftExtended(0.5) + SoftExtended(nudge);
        const auto hard = HardwareExtended(whole) + HardwareExtended(0.5) + HardwareExtended(nudge);
        ASSERT_EQ(soft.ToNearestInt(), hard.ToNearestInt())
            << std::hexfloat << whole << " + 0.5 + " << nudge;
    }
}

} // namespace
} // namespace kreslitko
