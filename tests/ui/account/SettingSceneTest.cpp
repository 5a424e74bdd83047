/*
 * Checks the settings screen: its switches and where they are stored, the support mail, the
 * outside links, the credits panel and the log out. Stored values and configuration are prepared
 * before OpenSettings, and the results are read from the profile data, the settings file, the
 * preferences and the list of opened addresses. The log-out tests go further, as a confirmed one
 * removes the screen manager and loads the start scene.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/device/UrlOpener.h"
#include "platform/ui/Toggle.h"
#include "server/manager/DeploymentSettings.h"
#include "tests/ui/account/AccountTest.h"
#include "ui/account/SettingScene.h"

namespace Brennic::Ui::Account::Testing {
namespace {

constexpr const char* kSetting = "s_setting/Canvas/";

class SettingSceneTest : public AccountTest {
protected:
    void OpenSettings() { OpenView(Global::SceneName::Setting); }
    // Both the widget and its toggle must exist, so call this only after OpenSettings.
    Engine::UI::Toggle& ToggleAt(const std::string& name) {
        return *Widget(std::string(kSetting) + name).GetComponent<Engine::UI::Toggle>();
    }
    // Reads the whole file at each call, so it sees the latest save. A file that cannot be opened
    // gives an empty text, and the search in it then fails like any other mismatch.
    static std::string FileText(const std::string& path) {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // A reference to the opener's own list, in the order of opening, so later taps show up without
    // fetching it again.
    const std::vector<std::string>& Opened() { return Engine::UrlOpener::Current().openedUrls(); }
};

TEST_F(SettingSceneTest, ShowsTheVersionTheUserIdAndTheStoredSwitches) {
    // Set before the screen opens, so the test shows that the toggle takes the stored value. Music
    // and Sound differ here, which would reveal swapped switches.
    GameServices::ProfileData()->IsMusicOn = false;
    OpenSettings();
    EXPECT_EQ(TextAt(std::string(kSetting) + "Version"), "v0.37.1.1992");
    EXPECT_EQ(TextAt(std::string(kSetting) + "UserId"), "u-7");
    EXPECT_FALSE(ToggleAt("Music").isOn());
    EXPECT_TRUE(ToggleAt("Sound").isOn());
}

TEST_F(SettingSceneTest, SwitchesAreStoredInTheSettingsFileAndThePreferences) {
    OpenSettings();
    auto* sound = External::SoundManager::SoundManager::Instance();
    Tap(std::string(kSetting) + "Music");
    EXPECT_FALSE(GameServices::ProfileData()->IsMusicOn);
    // Searches the raw JSON, so the key and value must be written without a blank between them.
    EXPECT_NE(FileText(GameServices::FilePath()).find(R"("IsMusicOn":false)"), std::string::npos)
        << FileText(GameServices::FilePath());
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(world().preferences().GetInt("SoundIsOnBgm", -1), 0);
    EXPECT_FALSE(sound->bgmPlayer.IsOn);
    Tap(std::string(kSetting) + "Sound");
    EXPECT_EQ(world().preferences().GetInt("SoundIsOnFx", -1), 0);
    EXPECT_FALSE(GameServices::ProfileData()->IsSoundOn);
    // The second tap on Music shows that the switch works both ways, and that switching Sound in
    // between did not disturb it.
    Tap(std::string(kSetting) + "Music");
    EXPECT_EQ(world().preferences().GetInt("SoundIsOnBgm", -1), 1);
    EXPECT_TRUE(sound->bgmPlayer.IsOn);
}

TEST_F(SettingSceneTest, TheSupportMailEscapesBlanksAsPercentTwentyToTheConfiguredAddress) {
    // The brackets become %5B and %5D, the plus sign %2B and each blank %20. Form encoding would
    // write a blank as +, which a mail program shows as a plus sign.
    EXPECT_EQ(SettingScene::EscapeUrlForMail("[u 7+x] Support ticket"), "%5Bu%207%2Bx%5D%20Support%20ticket");
    Server::Deployment::Current().supportEmail = "help@example.org";
    // The blank in the id shows that the whole subject is escaped, id included: "[u 7] Support
    // ticket" becomes %5Bu%207%5D%20Support%20ticket.
    player().userId = "u 7";
    OpenSettings();
    Tap(std::string(kSetting) + "SupportButton");
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0], "mailto:help@example.org?subject=%5Bu%207%5D%20Support%20ticket&body=");
}

TEST_F(SettingSceneTest, LinksOpenOnlyHttpsAddressesFromTheConfiguration) {
    // Two of the five community links are spoiled in different ways: discord keeps its row but
    // with another scheme, and youtube loses its row. Each has its own log line below.
    EditConfig([](Server::ConfigAll& config) {
        for (auto& row : config.HyperLink) {
            if (row.platform == "discord")
                row.link = "javascript:alert(1)";
        }
        std::erase_if(config.HyperLink, [](const auto& row) { return row.platform == "youtube"; });
    });
    OpenSettings();
    Tap(std::string(kSetting) + "TermsButton");
    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_TRUE(Opened()[0].starts_with("https://"));
    Tap(std::string(kSetting) + "CommunityButton");
    ASSERT_TRUE(RunUntil([&] { return Top() == Global::SceneName::PopupCommunity; }));
    for (const char* button :
         {"FacebookButton", "DiscordButton", "InstagramButton", "TwitterButton", "YoutubeButton"})
        Tap(std::string("s_popupCommunity/Canvas/Box/") + button);
    // One address from the terms button plus three from the popup, since discord and youtube open
    // nothing.
    ASSERT_EQ(Opened().size(), 4u);
    for (const std::string& url : Opened())
        EXPECT_TRUE(url.starts_with("https://")) << url;
    EXPECT_TRUE(log().Contains("Platform not found in config: youtube"));
    EXPECT_TRUE(log().Contains("\"discord\" is not an https address"));
    EXPECT_EQ(Top(), Global::SceneName::PopupCommunity);
}

TEST_F(SettingSceneTest, BackClosesTheCreditsPanelBeforeTheScreen) {
    OpenSettings();
    Tap(std::string(kSetting) + "CreditsButton");
    EXPECT_TRUE(ShownAt(std::string(kSetting) + "Credits"));
    PressBack();
    RunFrames(1);
    EXPECT_FALSE(ShownAt(std::string(kSetting) + "Credits"));
    EXPECT_EQ(Top(), "s_setting");
    Tap(std::string(kSetting) + "BackButton");
    RunUntil([&] { return Top() != "s_setting"; });
}

TEST_F(SettingSceneTest, CancellingTheLogOutChangesNothing) {
    // Seeded with 1 because a log out resets it to 0, so an unwanted reset would be visible after
    // the cancel.
    world().preferences().SetInt("IsFirstLoginDone", 1);
    OpenSettings();
    Tap(std::string(kSetting) + "LogOutButton");
    ASSERT_TRUE(RunUntil([&] { return MessageShown() == "[STRING_CONFIRM_LOG_OUT]"; }));
    AnswerMessage(false);
    RunFrames(5);
    EXPECT_EQ(world().preferences().GetInt("IsFirstLoginDone"), 1);
    EXPECT_TRUE(scenesLoaded.empty());
    EXPECT_NE(Screens::Instance(), nullptr);
}

TEST_F(SettingSceneTest, TwoQuickConfirmationsLogOutOnceIntoTheStartScreen) {
    world().preferences().SetInt("IsFirstLoginDone", 1);
    world().preferences().SetInt("LoginType", 1);
    OpenSettings();
    auto& setting = *dynamic_cast<SettingScene*>(screens().RegisteredController("s_setting"));
    // Both calls start before any frame runs, so the second arrives while the first still waits
    // for its confirmation. One answer has to end both tasks.
    Engine::Task<void> first = setting.LogOutAsync();
    Engine::Task<void> second = setting.LogOutAsync();
    ASSERT_TRUE(RunUntil([&] { return MessageShown() == "[STRING_CONFIRM_LOG_OUT]"; }));
    AnswerMessage(true);
    ASSERT_TRUE(RunUntil([&] { return first.IsCompleted() && second.IsCompleted(); }));
    first.Result();
    second.Result();
    // A single entry shows that the second call did not load the start scene again.
    EXPECT_EQ(scenesLoaded, std::vector<std::string>{"s_start"});
    EXPECT_EQ(world().preferences().GetInt("IsFirstLoginDone", -1), 0);
    // The log out clears the first-login mark but keeps the login type.
    EXPECT_EQ(world().preferences().GetInt("LoginType"), 1);
    EXPECT_EQ(Game::LoadingManager::Instance()->TypeLoading,
              Game::LoadingManager::LoadingType::SwitchAccount);
    // The screen manager is gone by now, so the checks after the log out read the preferences, the
    // loading manager and the server, and no longer touch setting or screens().
    EXPECT_EQ(Screens::Instance(), nullptr);
    EXPECT_FALSE(server().IsBlockTouch());
}

}  // namespace
}  // namespace Brennic::Ui::Account::Testing
