/*
 * Stateless tick and clock arithmetic on plain 64-bit counts.
 */
#include "platform/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace Engine {

int64_t DateTime::FromUnixMilliseconds(int64_t unixMilliseconds) {
    // The product is taken in 128 bits because large millisecond counts times 10000 would overflow
    // before the clamp could act.
    const __int128 ticks = static_cast<__int128>(unixMilliseconds) * TicksPerMillisecond + UnixEpochTicks;
    return static_cast<int64_t>(std::clamp<__int128>(ticks, std::numeric_limits<int64_t>::min(),
                                                     std::numeric_limits<int64_t>::max()));
}

int DateTime::DayOfWeek(int64_t ticks) {
    // 0001-01-01 was a Monday; days before it count backwards.
    int64_t day = ticks / TicksPerDay - (ticks < 0 && ticks % TicksPerDay != 0 ? 1 : 0);
    // Tick -1 is day -1, giving 0, a Sunday; day -2 gives -1, which the return lifts to 6.
    day = (day + 1) % 7;
    return static_cast<int>(day < 0 ? day + 7 : day);
}

int64_t DateTime::UtcNowUnixMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace Engine
