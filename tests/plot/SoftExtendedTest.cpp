#include "SoftExtended.h"
#include "HardwareExtended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <utility>

namespace kreslitko {
namespace {

// An extended value as the exact pair (nearest double, exact remainder), comparable across
// both implementations.
template <typename E> std::pair<double, double> Split(E value) {
    const double high = value.ToDouble();
    return {high, (value - E(high)).ToDouble()};
}

class SoftExtendedAgainstHardware : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kHasHardwareExtended) {
            GTEST_SKIP() << "long double is not the 64-bit-significand format here";
        }
    }

    // A double with a random significand, sign and an exponent in [-span, span].
    double RandomDouble(int span) {
        std::uniform_real_distribution<double> significand(1.0, 2.0);
        std::uniform_int_distribution<int> exponent(-span, span);
        const double magnitude = std::ldexp(significand(random), exponent(random));
        return std::bernoulli_distribution(0.5)(random) ? -magnitude : magnitude;
    }

    std::mt19937_64 random{20261222};
};

template <typename E> E Operand(double a, double b, int kind) {
    switch (kind) {
    case 0:
        return E(a);
    case 1:
        return E(a) * E(b);
    default:
        return E(a) / E(b);
    }
}

template <typename E> E Combine(E a, E b, int op) {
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

TEST_F(SoftExtendedAgainstHardware, EveryOperationRoundsAlike) {
    // Small exponent spans make cancellation and ties common; large ones test alignment far
    // past the 128-bit window.
    for (const int span : {1, 4, 70, 140}) {
        for (int i = 0; i < 40000; ++i) {
            const double a1 = RandomDouble(span);
            const double a2 = RandomDouble(span);
            const double b1 = i % 5 == 0 ? a1 : RandomDouble(span);
            const double b2 = i % 5 == 0 ? a2 : RandomDouble(span);
            const int kindA = i % 3;
            const int kindB = (i / 3) % 3;
            const int op = (i / 9) % 4;
            const auto soft = Split(Combine(Operand<SoftExtended>(a1, a2, kindA),
                                            Operand<SoftExtended>(b1, b2, kindB), op));
            const auto hard = Split(Combine(Operand<HardwareExtended>(a1, a2, kindA),
                                            Operand<HardwareExtended>(b1, b2, kindB), op));
            ASSERT_EQ(soft, hard) << "a = " << a1 << ", " << a2 << " (" << kindA << ") b = " << b1
                                  << ", " << b2 << " (" << kindB << ") op " << op;
        }
    }
}

TEST_F(SoftExtendedAgainstHardware, NearestIntegerRoundsHalvesToEven) {
    std::uniform_int_distribution<std::int32_t> whole(-(1 << 30), 1 << 30);
    for (int i = 0; i < 20000; ++i) {
        const double tie = whole(random) + 0.5;
        const double a = RandomDouble(30);
        const double b = RandomDouble(3);
        for (const auto& [soft, hard] : {std::pair{SoftExtended(tie), HardwareExtended(tie)},
                                         std::pair{SoftExtended(a) * SoftExtended(b),
                                                   HardwareExtended(a) * HardwareExtended(b)}}) {
            if (std::fabs(hard.ToDouble()) < 2.0e9) {
                ASSERT_EQ(soft.ToNearestInt(), hard.ToNearestInt()) << a << " * " << b;
            }
        }
    }
}

TEST(SoftExtended, RoundsExactlyAtTheSignificandsEnd) {
    const SoftExtended one(1.0);
    const SoftExtended ulp = SoftExtended(std::ldexp(1.0, -63));
    const SoftExtended halfUlp = SoftExtended(std::ldexp(1.0, -64));
    // 1 + half an ulp ties to the even 1; (1 + ulp) + half an ulp ties up to 1 + 2 ulp.
    EXPECT_EQ(Split(one + halfUlp), Split(one));
    EXPECT_EQ(Split((one + ulp) + halfUlp), Split(one + ulp + ulp));
    EXPECT_EQ((one + ulp).ToDouble(), 1.0);
    EXPECT_EQ(Split(one - one), Split(SoftExtended()));
}

TEST(SoftExtended, EveryKindOfDoubleConvertsBothWaysExactly) {
    using Limits = std::numeric_limits<double>;
    for (const double value :
         {0.0, -0.0, Limits::denorm_min(), -3 * Limits::denorm_min(), Limits::min() / 3,
          Limits::min(), 0.1, -2.5, 1.0 - Limits::epsilon(), 1e300, Limits::max()}) {
        EXPECT_EQ(SoftExtended(value).ToDouble(), value) << value;
    }
    // A subnormal's significand is normalised: 2^-1074 * 2^1074 is one.
    EXPECT_EQ((SoftExtended(Limits::denorm_min()) * SoftExtended(std::ldexp(1.0, 1000)) *
               SoftExtended(std::ldexp(1.0, 74)))
                  .ToDouble(),
              1.0);
}

TEST(SoftExtended, HundredthIsRoundedToTheExtendedFormatNotToDouble) {
    const auto [high, low] = Split(SoftExtended::Hundredth());
    EXPECT_EQ(high, 0.01);
    // 0.0099999999999999999997967 lies 2.0837e-19 below the double nearest to 0.01.
    EXPECT_NEAR(low, -2.0837e-19, 1e-23);
}

// The product 2.5 * 42.799999999999997 is 106.99999999999999289 in extended, exactly halfway
// between two doubles; storing it ties to the even one, 107.
TEST(SoftExtended, StoredResultIsRoundedTwice) {
    const double kx = (SoftExtended(321) / SoftExtended(7.5)).ToDouble();
    EXPECT_EQ(kx, 42.8);
    EXPECT_EQ((SoftExtended(2.5) * SoftExtended(kx)).ToDouble(), 107.0);
}

} // namespace
} // namespace kreslitko
