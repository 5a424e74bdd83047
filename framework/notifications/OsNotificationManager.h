#pragma once

#include <string>

#include "framework/notifications/NotificationData.h"

namespace Brennic::External::OsNotification {

// The game's front to the device's local notifications: one channel, "game_channel0", registered
// when the manager is made, on which every reminder goes with the game's two icons. Main thread
// only; the device service belongs to the current world.
class OsNotificationManager {
public:
    static constexpr const char* ChannelId = "game_channel0";
    static constexpr const char* SmallIcon = "icon_0";
    static constexpr const char* LargeIcon = "icon_1";

    // Registers the game's channel ("Default Game Channel", "Generic notifications").
    OsNotificationManager();

    // Registers a channel of default importance; registering one again changes nothing.
    void RegisterChannel(const std::string& id, const std::string& channelName,
                         const std::string& description);
    void ScheduleNotification(const NotificationData& data);
    // Every notification of the app that has not fired yet.
    void CancelAllScheduleNotification();
    // Every notification of the app in the notification shade.
    void CancelAllDisplayNotification();
};

}  // namespace Brennic::External::OsNotification
