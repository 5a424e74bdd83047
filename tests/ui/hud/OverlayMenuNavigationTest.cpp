/*
 * Taps the HUD's tabs, locks and dropdown buttons by their paths and checks the selected tab, the
 * lit markers and the screen shown under the HUD. A tap starts a switch that runs over several
 * frames with isSwitchToggle set, so tests call Settle before they read the outcome. Locks, the
 * final-map state and the tab labels are derived from the player and the next stage, and the tests
 * call ChangeShowSetting to have the HUD take up a change. The battle tab, index 2, is the one
 * selected when the HUD opens.
 */
#include <gtest/gtest.h>

#include "battle/logic/director/BattleScreenData.h"
#include "battle/logic/director/BattleSeams.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/hud/OverlayMenu.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

constexpr const char* kTabs = "s_overlay_menu/Canvas/Bottom/Tabs/";
// The order is that of the tab indexes used by lastToggleOn, ChangeToggle and Markers, so Base is
// 0 and Battle is 2. Moving a name would make the tests tap one tab and check another.
const char* const kTabNames[] = {"Base", "Mode", "Battle", "Formation"};

// The HUD over the idle screen with probe screens for the home-base and modes tabs and the lobby;
// the formation tab's screen is not registered (it is not built yet).
class OverlayMenuNavigationTest : public MainMenuTest {
protected:
    OverlayMenuNavigationTest() {
        // Probe screens have to be registered before a tab asks for them. The formation tab relies
        // on the opposite, as its test needs an opening that fails.
        AddScreen(kBase);
        AddScreen(kMode);
        AddScreen("s_lobbyBattle");
        Server::LocalizationConfig document;
        // The two unlock texts are not in the base fixture's table. Their {0} takes the stage id
        // from the unlock configuration, which is 1001 for both.
        for (const auto& [key, english] : std::vector<std::pair<const char*, const char*>>{
                 {"STRING_LV", "Lv."},
                 {"STRING_COMING_SOON", "Coming soon"},
                 {"STRING_REQUIRE_UNLOCK_CAMP", "Camp opens at {0}"},
                 {"STRING_REQUIRE_UNLOCK_MODE", "Modes open at {0}"},
             }) {
            Server::LocalizationConfigData data;
            data.key = key;
            data.english = english;
            document.LocalizationConfigData.push_back(data);
        }
        LocalizationManager::Init(&document);
    }

    bool TapTab(int index) { return Tap(std::string(kTabs) + kTabNames[index]); }
    Engine::UI::Toggle& Toggle(int index) {
        return *FindByPath(std::string(kTabs) + kTabNames[index])->GetComponent<Engine::UI::Toggle>();
    }
    // Which tab markers are lit, as "0123" with "-" for a dim one.
    std::string Markers() {
        // A character's place in the result is its tab's index, so "--2-" means that only the
        // battle marker is lit and two lit markers would show up as two digits.
        std::string lit;
        for (int i = 0; i < 4; ++i) {
            const bool on = FindByPath(std::string(kTabs) + kTabNames[i] + "/Active")
                                ->GetComponent<Engine::UI::Image>()
                                ->enabled();
            lit += on ? static_cast<char>('0' + i) : '-';
        }
        return lit;
    }
    // The tab screen shown under the HUD.
    std::string TabShown() { return manager().lastActiveTab; }
    void Settle(OverlayMenu& hud) {
        // When a tap starts no switch this condition holds from the outset. The two frames that
        // follow still give an unwanted screen event the chance to reach the journal.
        RunUntil([&] { return !hud.isSwitchToggle; }, 120, "the tab switch");
        RunFrames(2);
    }
};

TEST_F(OverlayMenuNavigationTest, ATabShowsItsScreenLightsItsMarkerAndReTappingItDoesNothing) {
    OverlayMenu& hud = MakeHud();
    // Neither false nor true, so a camera switch that is never called cannot pass for one of the
    // two states. The hook goes in after MakeHud and therefore records nothing from the opening
    // itself.
    int camera = -1;
    Game::Logic::BattleSeams::Current().enableBattleCamera = [&](bool on) { camera = on; };
    ASSERT_TRUE(TapTab(0));
    Settle(hud);
    EXPECT_EQ(TabShown(), kBase);
    EXPECT_EQ(hud.lastToggleOn, 0);
    EXPECT_EQ(Markers(), "0---");
    EXPECT_EQ(camera, 0) << "the battle camera is on only for the battle tab";

    // The first tap has activated the screen already, so the journal must be emptied before the
    // second tap is counted.
    journal->Clear();
    ASSERT_TRUE(TapTab(0));
    Settle(hud);
    EXPECT_EQ(journal->Count(kBase, "OnActive"), 0) << "re-tapping the shown tab does nothing";

    ASSERT_TRUE(TapTab(2));
    Settle(hud);
    EXPECT_EQ(TabShown(), kIdle);
    EXPECT_EQ(Markers(), "--2-");
    EXPECT_EQ(camera, 1);
}

TEST_F(OverlayMenuNavigationTest, TapsDuringASwitchAreDroppedWholeAndChangeToggleWaitsForTheSwitch) {
    OverlayMenu& hud = MakeHud();
    // A switch that is still running: a tap on another tab changes neither the tab nor the markers.
    hud.isSwitchToggle = true;
    ASSERT_TRUE(TapTab(1));
    RunFrames(5);
    EXPECT_EQ(hud.lastToggleOn, 2);
    EXPECT_EQ(Markers(), "--2-");
    // No real switch is running that would clear the flag, so the test clears it before it starts
    // one.
    hud.isSwitchToggle = false;

    // The director's tab switch goes through ChangeToggle and completes once the tab is shown.
    Engine::Task<void> switched = Game::Logic::BattleSeams::Current().changeMainTab(0);
    // The screen opens over later frames, so the caller gets an unfinished task and must wait for
    // it before relying on the tab.
    EXPECT_FALSE(switched.IsCompleted());
    Run(std::move(switched));
    EXPECT_EQ(TabShown(), kBase);
    EXPECT_EQ(hud.lastToggleOn, 0);
    Engine::Task<void> again = hud.ChangeToggle(0);
    EXPECT_TRUE(again.IsCompleted()) << "selecting the selected tab returns at once";
}

TEST_F(OverlayMenuNavigationTest, ATabWhoseScreenCannotOpenEndsTheSwitchCleanlyAndTheShownTabStaysLit) {
    OverlayMenu& hud = MakeHud();
    // The tab itself is open to taps, so the tap succeeds and the failure comes only when the
    // screen is looked up. By then the switch has begun, and selection, marker and flag all have
    // to return to the battle tab.
    ASSERT_TRUE(TapTab(3));  // the formation screen is not registered
    Settle(hud);
    EXPECT_FALSE(hud.isSwitchToggle);
    EXPECT_EQ(hud.lastToggleOn, 2);
    EXPECT_EQ(TabShown(), kIdle);
    EXPECT_EQ(Markers(), "--2-") << "the shown tab is lit again";
    EXPECT_TRUE(log().Contains("\"s_formation\" is not there yet"));

    // Another tab still switches afterwards.
    ASSERT_TRUE(TapTab(1));
    Settle(hud);
    EXPECT_EQ(TabShown(), kMode);
    EXPECT_EQ(Markers(), "-1--");
}

TEST_F(OverlayMenuNavigationTest, ReTappingTheBattleTabOpensTheLobbyForTheNextStageExceptOnTheFinalMap) {
    OverlayMenu& hud = MakeHud();
    // The battle tab is selected from the start, so this first tap is already a re-tap.
    ASSERT_TRUE(TapTab(2));
    Settle(hud);
    auto* lobby = Screen("s_lobbyBattle");
    ASSERT_NE(lobby, nullptr);
    // The probe keeps the data as its base type. The cast gives null if the lobby was opened with
    // data of another kind.
    auto data = std::dynamic_pointer_cast<Game::Logic::LobbyBattleData>(lobby->lastData);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->IdStage, "1001");
    EXPECT_EQ(data->StateBattle, Game::Define::BattleState::BossLoop);
    EXPECT_FALSE(data->IsRetry);
    manager().Close();
    RunFrames(5);

    // The last stage cleared: the battle tab says so and its re-tap opens nothing.
    player().lb.currentAreaStage = 2001;
    hud.ChangeShowSetting(OverlayShowSetting::All);
    EXPECT_TRUE(hud.isFinalMap);
    EXPECT_EQ(TextAt(std::string(kTabs) + "Battle/Label"), "Coming soon");
    EXPECT_EQ(FindByPath(std::string(kTabs) + "Battle/Active")->GetComponent<Engine::UI::Image>()->color,
              Engine::Color(0.5f, 0.5f, 0.5f, 1))
        << "the selected battle tab is greyed on the final map";
    journal->Clear();
    ASSERT_TRUE(TapTab(2));
    Settle(hud);
    EXPECT_EQ(journal->Count("s_lobbyBattle", "OnActive"), 0);
    // A re-tap that opens nothing must still leave the flag clear, or later taps would be dropped.
    EXPECT_FALSE(hud.isSwitchToggle);
}

TEST_F(OverlayMenuNavigationTest, LockedTabsAreGreyAndShutAndTheirLocksToastTheRawRequirement) {
    // Set before the HUD is made, so that its first look at the locks already finds stage 1000,
    // one short of the 1001 that both unlocks ask for.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1000);  // before "camp" and "mode" at 1001
    OverlayMenu& hud = MakeHud();
    const std::string bottom = "s_overlay_menu/Canvas/Bottom/";
    EXPECT_FALSE(Toggle(0).interactable);
    EXPECT_FALSE(Toggle(1).interactable);
    EXPECT_TRUE(ShownAt(bottom + "LockCamp"));
    EXPECT_TRUE(ShownAt(bottom + "LockMode"));
    EXPECT_EQ(FindByPath(std::string(kTabs) + "Base/Disabled")->GetComponent<Engine::UI::Image>()->color,
              Engine::Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FALSE(TapTab(0)) << "a locked tab cannot be tapped";
    EXPECT_EQ(hud.lastToggleOn, 2);

    // The lock is an object of its own beside the tabs, so it can answer a tap while the toggle
    // beneath its tab refuses one.
    ASSERT_TRUE(Tap(bottom + "LockCamp"));
    EXPECT_EQ(TextAt("s_overlay_menu/Canvas/Toast/Frame/Text"), "Camp opens at 1001");
    ASSERT_TRUE(Tap(bottom + "LockMode"));
    EXPECT_EQ(TextAt("s_overlay_menu/Canvas/Toast/Frame/Text"), "Modes open at 1001");

    // Reaching the required stage is enough: 1001 against a requirement of 1001 opens the tab.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
    hud.ChangeShowSetting(OverlayShowSetting::All);
    EXPECT_TRUE(Toggle(0).interactable);
    EXPECT_FALSE(ShownAt(bottom + "LockCamp"));
    EXPECT_EQ(FindByPath(std::string(kTabs) + "Base/Disabled")->GetComponent<Engine::UI::Image>()->color,
              Engine::Color(1, 1, 1, 1));
}

TEST_F(OverlayMenuNavigationTest, ADropdownOpensAndClosesOverHalfASecondAndATapMidTweenChangesNothing) {
    OverlayMenu& hud = MakeHud();
    const std::string minimize = "s_overlay_menu/Canvas/Right/Minimize";
    ASSERT_TRUE(Tap(minimize));
    EXPECT_TRUE(hud.isRightDropdownExpand);
    RunFrames(6);  // 0.2 s
    // Half a second is 15 frames at 30 a second, so after 6 the height lies strictly between
    // closed (0) and open (480). The exact value depends on the easing and is not checked.
    const float midway = hud.rightHiddenArea->sizeDelta.y;
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 480);
    ASSERT_TRUE(Tap(minimize));
    EXPECT_TRUE(hud.isRightDropdownExpand) << "a tap during the tween leaves the dropdown as it goes";
    // With the 6 frames before, this makes 18, past the 15 the tween needs.
    RunFrames(12);
    EXPECT_EQ(hud.rightHiddenArea->sizeDelta, Engine::Vector2(140, 480));
    // The frame is the sliding area plus a fixed 60: 480 + 60 = 540 when open, and 60 alone when
    // closed.
    EXPECT_EQ(hud.rightDropDownList->sizeDelta, Engine::Vector2(160, 540));
    EXPECT_NEAR(hud.rightMinimizeIcon->localEulerAngles().z, 0, 0.01);

    ASSERT_TRUE(Tap(minimize));
    EXPECT_FALSE(hud.isRightDropdownExpand);
    RunFrames(18);
    EXPECT_EQ(hud.rightHiddenArea->sizeDelta, Engine::Vector2(140, 0));
    EXPECT_EQ(hud.rightDropDownList->sizeDelta, Engine::Vector2(160, 60));
}

TEST_F(OverlayMenuNavigationTest, WithEverySevenDayRewardClaimedTheLeftDropdownLosesTheButtonsHeight) {
    OverlayMenu& hud = MakeHud();
    // Opened, as it is when the seven-day popup (tapped in it) closes.
    ASSERT_TRUE(Tap("s_overlay_menu/Canvas/Left/Minimize"));
    RunFrames(20);
    player().eventData.sevenDaysLogin.dayClaimed = 6;
    hud.CheckSevenDaysLoginDay();
    EXPECT_EQ(hud.baseLeftHiddenSize, Engine::Vector2(140, 240)) << "six days claimed: the button stays";
    EXPECT_TRUE(ShownAt("s_overlay_menu/Canvas/Left/Hidden/List/SevenDays"));

    player().eventData.sevenDaysLogin.dayClaimed = 7;
    hud.CheckSevenDaysLoginDay();
    EXPECT_FALSE(ShownAt("s_overlay_menu/Canvas/Left/Hidden/List/SevenDays"));
    // The button accounts for 100 of the height: 240 - 100 = 140 for the sliding area and 300 -
    // 100 = 200 for the frame around it.
    EXPECT_EQ(hud.baseLeftHiddenSize, Engine::Vector2(140, 140));
    EXPECT_EQ(hud.baseLeftDropDownSize, Engine::Vector2(160, 200));
    // A second check with the same seven claims must not subtract again, which would leave 40.
    hud.CheckSevenDaysLoginDay();
    EXPECT_EQ(hud.baseLeftHiddenSize, Engine::Vector2(140, 140)) << "the height is taken off once";
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
