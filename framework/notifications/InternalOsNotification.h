#pragma once

#include <memory>

#include "framework/notifications/OsNotificationManager.h"
#include "platform/core/Singleton.h"

namespace Brennic::Utils {

// Reminds the player to come back while the game is in the background: when the app is paused it
// schedules one notification per row of the configuration's notification table (its text, after
// its delay in seconds), and when the app comes back it cancels every scheduled and shown one.
// Nothing is scheduled before the configuration document is in force. A pause first cancels what
// an earlier pause scheduled, so two pauses without a resume leave one set of reminders.
//
// A component of a persistent object; the first instance is `Instance` for the whole run and a later
// one destroys its own object. Its notification manager (and with it the channel) is made when the
// kept instance starts. Main thread only.
class InternalOsNotification final
    : public Engine::SingletonComponent<InternalOsNotification, Engine::SingletonPolicy::KeepFirst> {
public:
    // Made when the object starts; null before.
    std::unique_ptr<External::OsNotification::OsNotificationManager> notificationManager;

    // The title of every reminder.
    static constexpr const char* Title = "Emberlode";

    // Adds the start-up hook that makes the persistent object "[General] Notification" before the
    // first scene.
    static void AddStartupHook(Engine::World& world);

protected:
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    void ScheduleReminders();
};

}  // namespace Brennic::Utils
