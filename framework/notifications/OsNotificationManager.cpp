/*
 * Translates the game's reminder data into the platform's notification type and passes it to the
 * device service. The constructor registers the channel that ScheduleNotification sends on, so a
 * constructed manager can be used at once. The class keeps no record of what it has sent, and
 * cancelling therefore covers everything the service holds.
 */
#include "framework/notifications/OsNotificationManager.h"

#include "platform/core/World.h"
#include "platform/device/LocalNotifications.h"

namespace Brennic::External::OsNotification {

namespace {

Engine::Notifications::LocalNotificationService& Service() {
    // Looked up on each call instead of being stored, so no reference to the service of an earlier
    // world is kept.
    return Engine::World::Current().Get<Engine::Notifications::LocalNotificationService>();
}

}  // namespace

OsNotificationManager::OsNotificationManager() {
    RegisterChannel(ChannelId, "Default Game Channel", "Generic notifications");
}

void OsNotificationManager::RegisterChannel(const std::string& id, const std::string& channelName,
                                            const std::string& description) {
    Service().RegisterNotificationChannel(
        {id, channelName, description, Engine::Notifications::Importance::Default});
}

void OsNotificationManager::ScheduleNotification(const NotificationData& data) {
    Engine::Notifications::LocalNotification notification;
    notification.title = data.Title;
    notification.text = data.Body;
    notification.smallIcon = SmallIcon;
    notification.largeIcon = LargeIcon;
    // Passed on unchanged as an absolute time, not a delay; the caller has already added the
    // current time.
    notification.fireTime = data.FireTime;
    Service().SendNotification(notification, ChannelId);
}

void OsNotificationManager::CancelAllScheduleNotification() {
    Service().CancelAllScheduledNotifications();
}

void OsNotificationManager::CancelAllDisplayNotification() {
    Service().CancelAllDisplayedNotifications();
}

}  // namespace Brennic::External::OsNotification
