/*
 * Pins down the conversion from Unix milliseconds to ticks, which saturates at the int64 limits,
 * and the weekday numbering, where Sunday is 0.
 */
#include "platform/core/DateTime.h"

#include <gtest/gtest.h>

#include <limits>

namespace Engine {
namespace {

TEST(DateTimeTest, UnixMillisecondsToTicksStopAtTheEnds) {
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0), DateTime::UnixEpochTicks);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-62135596800000), 0);
    // The last millisecond of year 9999 begins 9999 ticks before MaxTicks, because a millisecond
    // spans 10000 ticks.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(253402300799999), DateTime::MaxTicks - 9999);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::max()),
              std::numeric_limits<int64_t>::max());
    EXPECT_EQ(DateTime::FromUnixMilliseconds(std::numeric_limits<int64_t>::min()),
              std::numeric_limits<int64_t>::min());
}

TEST(DateTimeTest, Weekdays) {
    EXPECT_EQ(DateTime::DayOfWeek(0), 1);                          // 0001-01-01, a Monday
    EXPECT_EQ(DateTime::DayOfWeek(DateTime::UnixEpochTicks), 4);   // 1970-01-01, a Thursday
    EXPECT_EQ(DateTime::DayOfWeek(DateTime::TicksPerDay - 1), 1);  // the last tick of that Monday
    EXPECT_EQ(DateTime::DayOfWeek(-1), 0);                         // the Sunday before
    // Negative ticks must round down: exactly one day before tick 0 is the first tick of that same
    // Sunday, not a Saturday.
    EXPECT_EQ(DateTime::DayOfWeek(-DateTime::TicksPerDay), 0);
    EXPECT_EQ(DateTime::DayOfWeek(DateTime::MaxTicks), 5);  // 9999-12-31, a Friday
}

}  // namespace
}  // namespace Engine
