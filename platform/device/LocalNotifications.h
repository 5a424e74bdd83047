#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace Engine::Notifications {

// How prominently a channel's notifications show, in the service's scale.
enum class Importance { None = 0, Low = 2, Default = 3, High = 4 };

// A channel the app posts its notifications on.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    Importance importance = Importance::Default;
};

// One local notification as the app hands it to the service.
struct LocalNotification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    // When it fires, in Unix milliseconds of the device's clock.
    std::int64_t fireTime = 0;
};

// The device's local notification service: the app registers channels, schedules notifications
// on them and cancels them. The stand-in keeps the channels, the scheduled notifications and the
// shown ones as state that tests read; ShowDue moves the notifications whose time has come into
// the shade, as the device would while the app is away. One per world; main thread only.
class LocalNotificationService final : public WorldService {
public:
    explicit LocalNotificationService(World&) {}

    // Registering a channel id again replaces its settings.
    void RegisterNotificationChannel(const NotificationChannel& channel);
    // Schedules `notification` on a registered channel; an unknown channel is logged and the
    // notification dropped. Returns its id (0 when dropped).
    int SendNotification(const LocalNotification& notification, const std::string& channelId);
    // Every notification of the app that has not fired yet is dropped.
    void CancelAllScheduledNotifications();
    // Every notification of the app is removed from the notification shade.
    void CancelAllDisplayedNotifications();

    struct Posted {
        int id = 0;
        std::string channelId;
        LocalNotification notification;
    };
    const std::vector<NotificationChannel>& channels() const { return channels_; }
    const std::vector<Posted>& scheduled() const { return scheduled_; }
    const std::vector<Posted>& displayed() const { return displayed_; }
    // The stand-in's delivery: the scheduled notifications due at `nowUnixMs` go to the shade.
    void ShowDue(std::int64_t nowUnixMs);

private:
    std::vector<NotificationChannel> channels_;
    std::vector<Posted> scheduled_;
    std::vector<Posted> displayed_;
    int nextId_ = 1;
};

}  // namespace Engine::Notifications
