/*
 * Keeps channels and notifications in memory. A notification is accepted only on a channel
 * registered beforehand, waits in scheduled_, and moves to displayed_ when ShowDue is called with
 * a time at or past its fireTime.
 */
#include "platform/device/LocalNotifications.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace Engine::Notifications {

void LocalNotificationService::RegisterNotificationChannel(const NotificationChannel& channel) {
    auto known = std::find_if(channels_.begin(), channels_.end(),
                              [&](const NotificationChannel& c) { return c.id == channel.id; });
    if (known != channels_.end())
        *known = channel;
    else
        channels_.push_back(channel);
}

int LocalNotificationService::SendNotification(const LocalNotification& notification,
                                               const std::string& channelId) {
    const bool known = std::any_of(channels_.begin(), channels_.end(),
                                   [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) {
        Log::Warning("notifications: no channel \"" + channelId + "\"; the notification is dropped");
        // Ids count up from 1, so 0 can't be the id of a scheduled notification.
        return 0;
    }
    const int id = nextId_++;
    scheduled_.push_back(Posted{id, channelId, notification});
    return id;
}

void LocalNotificationService::CancelAllScheduledNotifications() {
    scheduled_.clear();
}

void LocalNotificationService::CancelAllDisplayedNotifications() {
    displayed_.clear();
}

void LocalNotificationService::ShowDue(std::int64_t nowUnixMs) {
    // Future notifications stay in front and due ones gather at the back, both in scheduling
    // order: with fire times 50, 10, 30 and now 30, 50 stays while 10 and 30 are shown.
    auto due = std::stable_partition(scheduled_.begin(), scheduled_.end(), [&](const Posted& posted) {
        return posted.notification.fireTime > nowUnixMs;
    });
    displayed_.insert(displayed_.end(), due, scheduled_.end());
    scheduled_.erase(due, scheduled_.end());
}

}  // namespace Engine::Notifications
