/*
 * Tests the two tab screens from which the player reaches the other features, the home base and
 * the mode list: locks, red dots, blocked input while something opens, and the question before
 * quitting. Unlocking compares the stage set on the AreaManager with each feature's unlock row, so
 * a test sets the stage before it shows a tab and disables and enables the screen to have the
 * marks read again. Taps go through the real buttons where these can take them; handlers are
 * called directly to reach the guards behind a locked or blocked button. Probe screens write their
 * activations to a shared journal, which tells whether a feature opened and how often.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "battle/logic/director/BattleSeams.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/support/Texts.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/menus/BaseScene.h"
#include "ui/menus/HomeResources.h"
#include "ui/menus/ModeScene.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

constexpr const char* kHome = "s_base_menu/Canvas/";
constexpr const char* kModes = "s_mode_menu/Canvas/";

// The HUD world with the home base and mode screens, probes for the screens they open (the hall
// of fame and the arena have none) and the unlock rows: gacha 1001, starUpgrade 1002, blacksmith
// 1003, totem 1004, wallOfHonor 1005, dungeon 1002, generalTower 1003, bounty 1004, arena 9999.
class HomeSceneTest : public MainMenuTest {
protected:
    // Builds the world in order: the two tab scenes, the probes they open, then the unlock rows
    // and the texts. The shop gets a probe but no unlock row, because its button is not gated.
    HomeSceneTest() {
        RegisterHomeScenes(world());
        for (const char* key : {"s_gacha", "s_starUpgrade", "s_blacksmith", "s_totem", "s_store", "s_dungeon",
                                "s_tower", "s_bounty"})
            AddScreen(key);
        // The rows go into a copy, which replaces the server's config only once PrepareData has
        // run on it, so the config the base fixture set up is left as it was.
        std::shared_ptr<Server::ConfigAll> config = CopyConfig();
        for (const auto& [feature, require] : std::vector<std::pair<const char*, int>>{{"gacha", 1001},
                                                                                       {"starUpgrade", 1002},
                                                                                       {"blacksmith", 1003},
                                                                                       {"totem", 1004},
                                                                                       {"wallOfHonor", 1005},
                                                                                       {"dungeon", 1002},
                                                                                       {"generalTower", 1003},
                                                                                       {"bounty", 1004},
                                                                                       {"arena", 9999}})
            config->UnlockConfig.push_back({feature, require});
        config->PrepareData();
        server().DataConfigs = config;
        // The "{0}" in a requirement text is filled with the unlock row's stage number as it
        // stands, so starUpgrade reads "Clear 1002".
        Brennic::Testing::AddTexts(texts, {
                                              {"STRING_STAR", "Stars"},
                                              {"STRING_CONTENT_STARUPGRADE", "Raise heroes"},
                                              {"STRING_REQUIRE_UNLOCK_STARUPGRADE", "Clear {0}"},
                                              {"STRING_REQUIRE_UNLOCK_DUNGEON", "Dungeon at {0}"},
                                              {"STRING_REQUIRE_UNLOCK_ARENA", "Arena at {0}"},
                                              {"STRING_COMING_SOON", "Coming soon"},
                                              {"STRING_NOTICE", "Notice"},
                                              {"POPUP_EXIT", "Quit the game?"},
                                              {"STRING_CONFIRMATION", "OK"},
                                              {"STRING_CANCEL", "Cancel"},
                                          });
    }

    // The HUD up, then the tab screen `key` shown beneath it.
    void ShowTab(const char* key) {
        MakeHud();
        Run(manager().AsyncTabView(key));
        RunFrames(2);
        // Cleared last, so that the activation counts in a test start from the moment the tab is
        // up.
        journal->Clear();
    }
    BaseScene& base() { return *dynamic_cast<BaseScene*>(manager().RegisteredController("s_base_menu")); }
    ModeScene& mode() { return *dynamic_cast<ModeScene*>(manager().RegisteredController("s_mode_menu")); }
    // Switches the screen off and on, which makes it read locks and dots again. The screen stays
    // loaded, so what it read only once on loading is kept.
    void ReEnable(Rpg::SceneManager::Controller& screen) {
        screen.gameObject().SetActive(false);
        screen.gameObject().SetActive(true);
    }
    // A locked button is tinted darker; looking at the red channel alone is enough, as an untinted
    // image has it at 1.
    bool Grey(const std::string& path) {
        return FindByPath(path)->GetComponent<Engine::UI::Image>()->color.r < 1;
    }

    Server::LocalizationConfig texts;
};

// Follows the gated buttons of the home base through both states. A stage equal to the requirement
// already unlocks: at stage 1001 gacha (1001) is open while starUpgrade (1002) is locked, and
// stage 1005 opens the hall of fame as well.
TEST_F(HomeSceneTest, GatedButtonsOpenTheirScreenOnceUnlockedAndExplainTheLockBefore) {
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
    ShowTab("s_base_menu");
    struct Case {
        const char* button;
        const char* scene;
        bool unlocked;
    };
    for (const Case& c : {Case{"Gacha", "s_gacha", true}, Case{"StarUpgrade", "s_starUpgrade", false},
                          Case{"Blacksmith", "s_blacksmith", false}, Case{"Totem", "s_totem", false},
                          Case{"HallOfFame", "s_wallOfHonor", false}}) {
        SCOPED_TRACE(c.button);
        const std::string button = std::string(kHome) + c.button;
        EXPECT_EQ(ShownAt(button + "/Lock"), !c.unlocked);
        EXPECT_EQ(Grey(button), !c.unlocked);
    }
    // A locked button: the popup with the raw requirement, nothing opened.
    ASSERT_TRUE(Tap(std::string(kHome) + "StarUpgrade"));
    ASSERT_TRUE(RunUntil([&] { return Open("s_popupInfoUnlock"); }));
    EXPECT_EQ(TextAt("s_popupInfoUnlock/Canvas/Box/Title"), "Stars");
    EXPECT_EQ(TextAt("s_popupInfoUnlock/Canvas/Box/Content"), "Raise heroes");
    EXPECT_EQ(TextAt("s_popupInfoUnlock/Canvas/Box/Require"), "Clear 1002");
    // The journal shows that the screen was never activated, which is stronger than finding it
    // closed at this moment.
    EXPECT_EQ(journal->Count("s_starUpgrade", "OnActive"), 0);
    ASSERT_TRUE(Tap("s_popupInfoUnlock/Canvas/Box/Close"));
    RunFrames(5);

    // Unlocked while the screen stays loaded: the marks change at the next enable, not before.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1005);
    EXPECT_TRUE(ShownAt(std::string(kHome) + "Totem/Lock"));
    // The locks are checked right after this call, without running a frame, so the enabling itself
    // has to update them.
    ReEnable(base());
    for (const char* button : {"StarUpgrade", "Blacksmith", "Totem", "HallOfFame"}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(ShownAt(std::string(kHome) + button + "/Lock"));
        EXPECT_FALSE(Grey(std::string(kHome) + button));
    }
    // The hall of fame is left out because it has no probe to open. Each screen is closed and five
    // frames are run before the next tap, since the base ignores taps while it is blocked.
    for (const auto& [button, scene] :
         std::vector<std::pair<const char*, const char*>>{{"StarUpgrade", "s_starUpgrade"},
                                                          {"Blacksmith", "s_blacksmith"},
                                                          {"Totem", "s_totem"},
                                                          {"Shop", "s_store"}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Tap(std::string(kHome) + button));
        ASSERT_TRUE(RunUntil([&] { return Open(scene); }));
        EXPECT_EQ(journal->Count(scene, "OnActive"), 1);
        manager().Close();
        RunFrames(5);
    }
}

// Covers both ends of the input block: it has to start with the first tap, so that a double tap
// cannot open a screen twice, and it has to end whether the opening succeeds or fails.
TEST_F(HomeSceneTest, AnOpeningBlocksTheScreenOnceAndAFailedOneGivesTheInputBack) {
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1005);
    ShowTab("s_base_menu");
    ASSERT_TRUE(Tap(std::string(kHome) + "Blacksmith"));
    EXPECT_FALSE(Tap(std::string(kHome) + "Blacksmith")) << "the screen is blocked while it opens";
    ASSERT_TRUE(RunUntil([&] { return Open("s_blacksmith"); }));
    RunFrames(5);
    // A count of one after the extra frames rules out a second opening that was merely delayed.
    EXPECT_EQ(journal->Count("s_blacksmith", "OnActive"), 1);
    EXPECT_TRUE(base().canvasGroup->interactable);
    manager().Close();
    RunFrames(5);

    // The hall of fame has no screen in this world: logged, and the screen takes taps again.
    ASSERT_TRUE(Tap(std::string(kHome) + "HallOfFame"));
    RunFrames(3);
    EXPECT_TRUE(log().Contains("\"s_wallOfHonor\" is not there to open"));
    EXPECT_TRUE(base().canvasGroup->interactable);

    // The guild only says it is coming.
    ASSERT_TRUE(Tap(std::string(kHome) + "Guild"));
    EXPECT_EQ(TextAt("s_overlay_menu/Canvas/Toast/Frame/Text"), "Coming soon");
}

// The dots differ in when they are read. Those of the blacksmith and of starUpgrade follow the
// HUD's flags at each enable, while the totem dot keeps the value from the first showing.
TEST_F(HomeSceneTest, TheSummonAndTotemDotsAreReadOnceAndClearedByTheirTapEvenWhenTheOpeningFails) {
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1005);
    OverlayMenu& hud = MakeHud();
    hud.hasGachaNotification = hud.hasTotemNotification = hud.hasBlacksmithNotification = true;
    // ShowTab is not used because it makes the HUD and shows the tab in one go; the flags have to
    // be set between the two.
    Run(manager().AsyncTabView("s_base_menu"));
    RunFrames(2);
    for (const char* dot : {"Gacha/RedDot", "Totem/RedDot", "Blacksmith/RedDot"})
        EXPECT_TRUE(ShownAt(std::string(kHome) + dot)) << dot;
    EXPECT_FALSE(ShownAt(std::string(kHome) + "StarUpgrade/RedDot"));

    // Later changes of the HUD's flags: the blacksmith dot follows at the next enable, the totem
    // dot stays as it was read.
    hud.hasBlacksmithNotification = false;
    hud.hasTotemNotification = false;
    hud.hasStarUpgradeNotification = true;
    // Three flags have changed since the first reading. After the enable two dots match them, and
    // the totem dot still shows although its flag is now false.
    ReEnable(base());
    RunFrames(1);
    EXPECT_FALSE(ShownAt(std::string(kHome) + "Blacksmith/RedDot"));
    EXPECT_TRUE(ShownAt(std::string(kHome) + "StarUpgrade/RedDot"));
    EXPECT_TRUE(ShownAt(std::string(kHome) + "Totem/RedDot"));

    // The summon screen cannot open here: its dot and flag are cleared all the same.
    world().UnregisterScene("s_gacha");
    // The probe is replaced by a scene whose creation throws, so the opening fails after the tap
    // has been accepted. The flag and the dot must not depend on its success, and the input must
    // come back.
    world().RegisterScene("s_gacha", [] { throw std::runtime_error("no summon screen"); });
    ASSERT_TRUE(Tap(std::string(kHome) + "Gacha"));
    RunFrames(5);
    EXPECT_FALSE(hud.hasGachaNotification);
    EXPECT_FALSE(ShownAt(std::string(kHome) + "Gacha/RedDot"));
    EXPECT_TRUE(base().canvasGroup->interactable);
}

// After a fight, the result screen reaches the home base through the callbacks in BattleSeams.
// They lead to the same outcome as the buttons, lock check included: at stage 1001 gacha opens and
// starUpgrade only explains its lock.
TEST_F(HomeSceneTest, AFightResultLeadsToTheSummonAndStarUpgradeButtons) {
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);
    ShowTab("s_base_menu");
    auto& seams = world().Get<Game::Logic::BattleSeams>();
    seams.tapGacha();
    ASSERT_TRUE(RunUntil([&] { return Open("s_gacha"); }));
    manager().Close();
    RunFrames(5);
    seams.tapStarUpgrade();  // still locked: the lock is explained
    ASSERT_TRUE(RunUntil([&] { return Open("s_popupInfoUnlock"); }));
    EXPECT_EQ(journal->Count("s_starUpgrade", "OnActive"), 0);
}

// At stage 1002 the dungeon (1002) is open, while the tower (1003), the bounty (1004) and the
// arena (9999) are locked. A locked mode shows its requirement on the panel, so a tap on it needs
// no popup.
TEST_F(HomeSceneTest, LockedModesShowTheirPanelsAndIgnoreTapsAndEachOpenIsGuarded) {
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1002);
    OverlayMenu& hud = MakeHud();
    // Both flags are raised, but only the dungeon's dot shows, because the lock hides that of the
    // bounty.
    hud.hasDungeonNotification = hud.hasBountyNotification = true;
    Run(manager().AsyncTabView("s_mode_menu"));
    RunFrames(2);
    EXPECT_FALSE(ShownAt(std::string(kModes) + "Dungeon/Lock"));
    EXPECT_TRUE(ShownAt(std::string(kModes) + "Dungeon/RedDot"));
    EXPECT_TRUE(ShownAt(std::string(kModes) + "Tower/Lock"));
    EXPECT_TRUE(ShownAt(std::string(kModes) + "Bounty/Lock"));
    EXPECT_FALSE(ShownAt(std::string(kModes) + "Bounty/RedDot")) << "a locked mode has no dot";
    EXPECT_TRUE(ShownAt(std::string(kModes) + "Arena/Lock"));
    // The texts are set whether locked or not.
    EXPECT_EQ(TextAt(std::string(kModes) + "Dungeon/Lock/Text"), "Dungeon at 1002");
    EXPECT_EQ(TextAt(std::string(kModes) + "Arena/Lock/Text"), "Arena at 9999");

    // Calling the handler directly goes past the lock panel; the handler has to refuse by itself.
    mode().OnBountyClicked();
    RunFrames(5);
    EXPECT_EQ(journal->Count("s_bounty", "OnActive"), 0);

    // A double tap runs one daily check and opens the dungeon once.
    ASSERT_TRUE(Tap(std::string(kModes) + "Dungeon"));
    EXPECT_FALSE(Tap(std::string(kModes) + "Dungeon"));
    // The second tap is stopped by the blocked input; this direct call goes around that block, so
    // the handler needs a guard of its own against a second opening.
    mode().OnDungeonClicked();
    ASSERT_TRUE(RunUntil([&] { return Open("s_dungeon"); }));
    RunFrames(5);
    EXPECT_EQ(journal->Count("s_dungeon", "OnActive"), 1);
    EXPECT_TRUE(mode().canvasGroup->interactable);
    manager().Close();
    RunFrames(5);

    Game::Logic::AreaManager::Instance().SetNextAreaStage(1004);
    // Stage 1004 unlocks the tower and the bounty, but the panels only go away once the screen is
    // enabled again.
    ReEnable(mode());
    for (const auto& [button, scene] :
         std::vector<std::pair<const char*, const char*>>{{"Tower", "s_tower"}, {"Bounty", "s_bounty"}}) {
        SCOPED_TRACE(button);
        EXPECT_FALSE(ShownAt(std::string(kModes) + button + "/Lock"));
        ASSERT_TRUE(Tap(std::string(kModes) + button));
        ASSERT_TRUE(RunUntil([&] { return Open(scene); }));
        manager().Close();
        RunFrames(5);
    }
}

// A missing row has to mean locked, not free: otherwise a gap in the config would open the feature
// to everyone.
TEST_F(HomeSceneTest, AFeatureWithoutAnUnlockRowStaysLocked) {
    std::shared_ptr<Server::ConfigAll> config = CopyConfig();
    // Works on a fresh copy of the config that already holds the constructor's rows, and takes out
    // just the one for totem.
    std::erase_if(config->UnlockConfig, [](const auto& row) { return row.feature == "totem"; });
    config->PrepareData();
    server().DataConfigs = config;
    // Stage 9999 meets every requirement in the config, so the lock can only come from the missing
    // row.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(9999);
    ShowTab("s_base_menu");
    EXPECT_TRUE(ShownAt(std::string(kHome) + "Totem/Lock"));
    EXPECT_TRUE(log().Contains("no unlock row for the feature \"totem\""));
    // Even without a row to take the stage from, the handler brings up the explaining popup and
    // does not open the totem screen.
    base().OnTapTotem();
    ASSERT_TRUE(RunUntil([&] { return Open("s_popupInfoUnlock"); }));
    EXPECT_EQ(journal->Count("s_totem", "OnActive"), 0);
}

// Both tabs put the same question, and only Yes reaches the device. The confirming step comes
// last, so the two cancelled ones are checked on a device that has not been asked to quit yet.
TEST_F(HomeSceneTest, TheBackKeyOnEitherTabAsksBeforeQuitting) {
    MakeHud();
    // Cancelled on both tabs, then confirmed on the home base.
    for (const auto& [tab, button, quits] :
         {std::tuple{"s_mode_menu", "No", false}, std::tuple{"s_base_menu", "No", false},
          std::tuple{"s_base_menu", "Yes", true}}) {
        SCOPED_TRACE(std::string(tab) + " " + button);
        Run(manager().AsyncTabView(tab));
        RunFrames(2);
        PressBack();
        ASSERT_TRUE(RunUntil([&] { return Open("s_popupMessage"); }));
        EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "Quit the game?");
        ASSERT_TRUE(Tap(std::string("s_popupMessage/Canvas/Box/") + button));
        RunFrames(5);
        EXPECT_EQ(world().Get<Engine::Device>().quitRequested(), quits);
    }
    // Each tab logs its own line, which proves that the tab on show answered the back key and not
    // the other one.
    EXPECT_TRUE(log().Contains("Show popup Mode scene"));
    EXPECT_TRUE(log().Contains("Show popup Base scene"));
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
