/*
 * Samples Easing::Evaluate at the ends of the curves, at points with known values and where the
 * Back curves leave the range from 0 to 1.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // The loop walks the enumerators by number, so a new curve is covered only if it lies between
    // Linear and InOutBounce.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        SCOPED_TRACE(e);
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(e), 0), 0);
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1), 1);
        // Times outside 0 to 1 give the end values, even for curves that overshoot in between.
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(e), -0.5f), 0);
        EXPECT_FLOAT_EQ(Easing::Evaluate(static_cast<Ease>(e), 1.5f), 1);
    }
}

TEST(EasingTest, KeyPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and its second half mirrors the first: at 0.75
    // it is 1 - 0.125 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.5f, 0.5f},  {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InOutBack, 0.5f, 0.5f},  {Ease::InOutExpo, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(EasingTest, BackOvershootsAndTheDefaultIsOutQuad) {
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0);
    EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1);
    EXPECT_LT(Easing::Evaluate(Ease::InOutBack, 0.1f), 0);
    EXPECT_GT(Easing::Evaluate(Ease::InOutBack, 0.9f), 1);
    EXPECT_EQ(Easing::kDefault, Ease::OutQuad);
}

}  // namespace
}  // namespace Engine
