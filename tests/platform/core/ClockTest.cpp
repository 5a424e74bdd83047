#include "platform/core/Clock.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// The real clock's pacing counter holds exactly the sleeps that a frame's earliest start asked for:
// nothing for a frame already due, the whole wait (and no more than the call took) otherwise.
TEST(RealClockTest, CountsTheSleepsThatPacingAsksForAndNothingElse) {
    RealClock clock;
    clock.BeginFrame(clock.Now() - 1);
    EXPECT_EQ(clock.PacingSleepSeconds(), 0);

    const double before = clock.Now();
    const double earliest = before + 0.005;
    const double start = clock.BeginFrame(earliest);
    EXPECT_GE(start, earliest);
    EXPECT_GT(clock.PacingSleepSeconds(), 0);
    EXPECT_LE(clock.PacingSleepSeconds(), start - before);

    const double slept = clock.PacingSleepSeconds();
    clock.BeginFrame(start);
    EXPECT_EQ(clock.PacingSleepSeconds(), slept);
}

}  // namespace
}  // namespace Engine
