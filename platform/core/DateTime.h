#pragma once

#include <cstdint>

namespace Engine {

// Date-times as the game counts them: ticks of 100 ns since 0001-01-01 00:00 UTC, signed 64-bit.
// The calendar runs to 9999-12-31; conversions never overflow (they stop at the 64-bit ends).
struct DateTime {
    static constexpr int64_t TicksPerMillisecond = 10000;
    static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    // The ticks of 1970-01-01 00:00 UTC.
    static constexpr int64_t UnixEpochTicks = 621355968000000000;
    // The last tick of 9999-12-31.
    static constexpr int64_t MaxTicks = 3155378975999999999;

    // ms x 10000 + UnixEpochTicks; values beyond the 64-bit range stop at its ends.
    static int64_t FromUnixMilliseconds(int64_t unixMilliseconds);
    // The weekday of a date-time, Sunday 0 to Saturday 6.
    static int DayOfWeek(int64_t ticks);
    // Now by the device's UTC clock, in Unix milliseconds.
    static int64_t UtcNowUnixMilliseconds();
};

}  // namespace Engine
