/*
 * Schedules the configured reminders when the app pauses and clears them when it resumes. The
 * start-up hook creates the component, Start gives it a notification manager, and pause events do
 * nothing until that exists.
 */
#include "framework/notifications/InternalOsNotification.h"

#include "model/config/ConfigAll.h"
#include "model/config/DataConfigsSource.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/World.h"

namespace Brennic::Utils {

using External::OsNotification::NotificationData;

void InternalOsNotification::AddStartupHook(Engine::World& world) {
    world.AddStartupHook(
        [&world] { world.CreateObject("[General] Notification").AddComponent<InternalOsNotification>(); });
}

void InternalOsNotification::Start() {
    // Only the instance that holds the singleton makes a manager, so a duplicate does not register
    // the channel or schedule anything.
    if (HoldsInstance() && !notificationManager)
        notificationManager = std::make_unique<External::OsNotification::OsNotificationManager>();
}

void InternalOsNotification::OnApplicationPause(bool paused) {
    if (!notificationManager)
        return;
    if (paused) {
        Engine::Guarded("scheduling the reminders", [&] { ScheduleReminders(); });
        return;
    }
    notificationManager->CancelAllScheduleNotification();
    notificationManager->CancelAllDisplayNotification();
}

void InternalOsNotification::ScheduleReminders() {
    // Without a configuration the method returns before cancelling, so reminders scheduled earlier
    // stay in place.
    const Server::ConfigAll* config = Server::DataConfigsSource::Current();
    if (!config)
        return;
    // What an earlier pause without a resume scheduled would otherwise fire twice.
    notificationManager->CancelAllScheduleNotification();
    // Read once, so that the delays of all rows count from the same moment.
    const std::int64_t now = Engine::DateTime::UtcNowUnixMilliseconds();
    for (const Server::ConfigModel::NotificationConfig& row : config->NotificationConfig) {
        NotificationData data;
        data.Title = Title;
        data.Body = row.text;
        // Widened before multiplying, since a delay of 30 days is 2,592,000 seconds or
        // 2,592,000,000 milliseconds, too large for 32 bits.
        data.FireTime = now + static_cast<std::int64_t>(row.afterAppCloseSecond) * 1000;
        notificationManager->ScheduleNotification(data);
    }
}

}  // namespace Brennic::Utils
