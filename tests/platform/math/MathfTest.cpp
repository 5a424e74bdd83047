/*
 * Fixes the numeric edge cases of Mathf: ties in rounding, conversions to integers outside their
 * range, and interpolation with factors beyond 0 to 1.
 */
#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Engine {
namespace {

TEST(MathfTest, RoundToIntSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        int out;
    };
    // Ties go to the even integer, so 2.5 gives 2 but 3.5 gives 4. The inputs just beside 2.5 are
    // not ties and go to the nearer integer.
    const Case cases[] = {{2.5f, 2},       {3.5f, 4},       {-2.5f, -2}, {-3.5f, -4}, {0.5f, 0},  {1.5f, 2},
                          {2.4999998f, 2}, {2.5000002f, 3}, {-0.5f, 0},  {7.0f, 7},   {-7.6f, -8}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
        EXPECT_EQ(Mathf::Round(c.in), static_cast<float>(c.out)) << c.in;
    }
    EXPECT_EQ(Mathf::RoundToInt(12.5), 12);
}

TEST(MathfTest, IntegerConversionsTruncateTowardZeroAndSaturate) {
    EXPECT_EQ(Mathf::TruncateToInt(115.5f), 115);
    EXPECT_EQ(Mathf::TruncateToInt(-115.9f), -115);
    // 3e9 is above the largest int, 2147483647. A plain cast would be undefined behaviour here, so
    // the limit is the expected result; NaN gives 0.
    EXPECT_EQ(Mathf::TruncateToInt(3e9), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::TruncateToInt(-3e9), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::TruncateToInt(std::nan("")), 0);
    EXPECT_EQ(Mathf::RoundToInt(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::TruncateToLong(1e30), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Mathf::TruncateToLong(-12345678901.7), -12345678901LL);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(249.01f), 250);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, ClampLerpAndMoveTowards) {
    EXPECT_EQ(Mathf::Clamp(5, 0, 4), 4);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 0.25f), 12.5f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(10, 20, 2), 20);
    // The factor 2 is kept: 10 + (20 - 10) * 2 = 30, where Lerp above stops at 20.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(10, 20, 2), 30);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // Equal ends leave a range of zero to divide by; the result is defined as 0.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 15), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(60, 50, 4), 56);
    // The target is only 1.5 away, so a step of 4 stops on it instead of passing it.
    EXPECT_EQ(Mathf::MoveTowards(60, 58.5f, 4), 58.5f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    // The short way round: 10 - 350 = -340, and adding a full turn gives 20.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10, 350), -20);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

}  // namespace
}  // namespace Engine
