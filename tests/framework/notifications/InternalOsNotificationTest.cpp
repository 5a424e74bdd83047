#include "framework/notifications/InternalOsNotification.h"

#include <gtest/gtest.h>

#include "model/config/ConfigAll.h"
#include "model/config/DataConfigsSource.h"
#include "platform/core/DateTime.h"
#include "platform/device/LocalNotifications.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Utils {
namespace {

using Engine::Notifications::LocalNotificationService;
using Row = Server::ConfigModel::NotificationConfig;

// A world with the reminders' object started and a configuration whose notification table the test
// fills; until `configLoaded` the document counts as not downloaded.
class InternalOsNotificationTest : public Engine::Testing::WorldTest {
protected:
    InternalOsNotificationTest() {
        Server::DataConfigsSource::Set(
            [this]() -> const Server::ConfigAll* { return configLoaded ? &config : nullptr; });
        world().CreateObject("[General] Notification").AddComponent<InternalOsNotification>();
        RunFrames(1);
    }
    LocalNotificationService& service() { return world().Get<LocalNotificationService>(); }
    void Pause(bool paused) {
        world().SetApplicationPaused(paused);
        RunFrames(1);
    }

    Server::ConfigAll config;
    bool configLoaded = false;
};

TEST_F(InternalOsNotificationTest, TheChannelIsRegisteredOnceWhenTheKeptInstanceStarts) {
    ASSERT_EQ(service().channels().size(), 1u);
    const auto& channel = service().channels()[0];
    EXPECT_EQ(channel.id, "game_channel0");
    EXPECT_EQ(channel.name, "Default Game Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(channel.importance, Engine::Notifications::Importance::Default);

    // A second instance gives way to the first and registers nothing more.
    world().CreateObject("Second").AddComponent<InternalOsNotification>();
    RunFrames(2);
    EXPECT_EQ(world().FindObjectsOfType<InternalOsNotification>().size(), 1u);
    EXPECT_EQ(service().channels().size(), 1u);
}

TEST_F(InternalOsNotificationTest, PausesScheduleOneReminderPerRowAndResumesCancelEverything) {
    // Before the configuration is downloaded nothing is scheduled.
    Pause(true);
    EXPECT_TRUE(service().scheduled().empty());
    Pause(false);

    configLoaded = true;
    config.NotificationConfig = {Row{1, 3600, "Loot is waiting."}, Row{2, 86400, "Come back!"}};
    const std::int64_t before = Engine::DateTime::UtcNowUnixMilliseconds();
    Pause(true);
    const std::int64_t after = Engine::DateTime::UtcNowUnixMilliseconds();
    ASSERT_EQ(service().scheduled().size(), 2u);
    const std::int64_t delays[] = {3600000, 86400000};
    for (size_t i = 0; i < 2; ++i) {
        const auto& posted = service().scheduled()[i];
        EXPECT_EQ(posted.channelId, "game_channel0");
        EXPECT_EQ(posted.notification.title, "Emberlode");
        EXPECT_EQ(posted.notification.text, config.NotificationConfig[i].text);
        EXPECT_EQ(posted.notification.smallIcon, "icon_0");
        EXPECT_EQ(posted.notification.largeIcon, "icon_1");
        EXPECT_GE(posted.notification.fireTime, before + delays[i]);
        EXPECT_LE(posted.notification.fireTime, after + delays[i]);
    }

    // A second pause without a resume leaves one set of reminders, not two.
    Pause(true);
    const std::int64_t again = Engine::DateTime::UtcNowUnixMilliseconds();
    EXPECT_EQ(service().scheduled().size(), 2u);

    // The first has been shown while the app was away: the resume clears the shade and the rest.
    service().ShowDue(again + 3600000);
    ASSERT_EQ(service().displayed().size(), 1u);
    Pause(false);
    EXPECT_TRUE(service().scheduled().empty());
    EXPECT_TRUE(service().displayed().empty());

    // An empty table schedules nothing.
    config.NotificationConfig.clear();
    Pause(true);
    EXPECT_TRUE(service().scheduled().empty());
}

}  // namespace
}  // namespace Brennic::Utils
