#pragma once

#include <cstdint>
#include <string>

namespace Brennic::External::OsNotification {

// One reminder as the game schedules it.
struct NotificationData {
    std::string Title;
    std::string Body;
    // When it fires: Unix milliseconds of the device's clock.
    std::int64_t FireTime = 0;
};

}  // namespace Brennic::External::OsNotification
