/*
 * Drives three menu popups (fast rewards, seven-day login, account level-up) through the screen
 * manager and checks their texts, buttons and visibility by scene path. Player values and
 * configuration are put in place before a popup opens, and the expectations read what it made of
 * them. The purchase tests go on to the store and back. The claim test runs on a scripted server,
 * whose reply is queued before the tap that needs it.
 */
#include <gtest/gtest.h>

#include "framework/ui/ScreenParts.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tests/server/manager/ScriptedServerFixture.h"
#include "tests/ui/menus/ProgressionTest.h"
#include "ui/menus/FastRewardRules.h"
#include "ui/menus/PopupFastRewards.h"
#include "ui/menus/PopupLevelUpAccount.h"
#include "ui/menus/PopupSevenDaysLogin.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/MenuSeams.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

using InGame::PopupFastRewards;
using InGame::PopupLevelUpAccount;
using InGame::PopupSevenDaysLogin;
using Card = Game::Constant::Global::TypeCompleteButton;

constexpr const char* kFast = "s_fastRewards/Canvas/Box/";

class FastRewardsTest : public ProgressionTest {
protected:
    // Forgets the opening task and waits for the screen instead, so the test goes on while the
    // popup is open. The reference holds until CloseFast; take a new one after each opening.
    PopupFastRewards& OpenFast() {
        Engine::Forget(manager().Popup("s_fastRewards"));
        EXPECT_TRUE(WaitForTop("s_fastRewards"));
        return *dynamic_cast<PopupFastRewards*>(manager().RegisteredController("s_fastRewards"));
    }
    // Waits for the controller to be unregistered, not just for the close, so that the next
    // OpenFast does not find the old popup.
    void CloseFast() {
        manager().Close();
        RunUntil([&] { return !manager().RegisteredController("s_fastRewards"); }, 60, "the popup unloaded");
    }
    bool UseInteractable() {
        return FindByPath(std::string(kFast) + "Use")->GetComponent<Engine::UI::Button>()->interactable;
    }
    // Inactive cells are left out. An active cell with no text leaves a trailing space, as in
    // "CUR9 ".
    std::vector<std::string> Cells(PopupFastRewards& popup) {
        std::vector<std::string> cells;
        for (const auto& cell : popup.listItemViews) {
            if (cell->gameObject().activeSelf())
                cells.push_back(cell->currentId + " " + cell->txtStack->text);
        }
        return cells;
    }
};

TEST_F(FastRewardsTest, ThePreviewIsTwoHoursOfTheStagesLootWithTheVipFactorsZerosIncluded) {
    PopupFastRewards& popup = OpenFast();
    EXPECT_TRUE(popup.IsAutoDestroy);
    EXPECT_EQ(Cells(popup), (std::vector<std::string>{"CUR1 2880", "CUR3 720", "CUR6 720"}));
    CloseFast();

    // VIP 1 raises the three currencies by its factors; an entry of 0 keeps its cell.
    player().progress.currentLevelVip = 1;
    // Row 1002 is edited because the fixture makes 1002 the next stage. CUR1-4 comes to 4 * 720 =
    // 2880 in two hours, and VIP 1 makes that 2880 * 1.1 = 3168.
    UseSampleConfig([](Server::ConfigAll& config) {
        for (auto& row : config.WorldMapConfig)
            if (row.id == 1002)
                row.idleReward = "CUR1-4;CUR9-0";
    });
    PopupFastRewards& again = OpenFast();
    EXPECT_EQ(Cells(again), (std::vector<std::string>{"CUR1 3168", "CUR9 "}));
}

// The uses made are also the index of the next cost row: after 3 uses the fourth row asks 100.
// What is left is the smaller of allowance and row count, less the uses: 4 - 3 = 1 with six rows,
// 3 - 3 = 0 with three, and 2 - 5 shows as 0.
TEST_F(FastRewardsTest, UsesLeftPriceAndButtonFollowTheVipAllowanceAndTheCostRows) {
    // The sample costs: CUR2-0, CUR2-50, CUR2-80, ... (six rows); VIP 0 allows 2 a day, VIP 2 allows 4.
    const struct {
        int vip;
        int used;
        size_t rows;
        const char* remain;
        const char* cost;
        bool usable;
        const char* name;
    } cases[] = {
        {0, 0, 6, "2 left today", "Free", true, "the first use is free"},
        {0, 1, 6, "1 left today", "50", true, "the second is priced"},
        {0, 2, 6, "0 left today", "Cooldown", false, "all uses spent"},
        {2, 3, 6, "1 left today", "100", true, "a higher VIP row allows more"},
        {2, 3, 3, "0 left today", "Cooldown", false, "an allowance beyond the cost table sells no use"},
        {0, 5, 6, "0 left today", "Cooldown", false, "more uses than allowed never show a negative count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The sample is parsed afresh on each pass, so a table cut to three rows does not carry
        // over to the next case.
        UseSampleConfig([&](Server::ConfigAll& config) { config.FastRewardConfig.resize(c.rows); });
        player().progress.currentLevelVip = c.vip;
        player().progress.currentFastReward.getRewardCount = c.used;
        OpenFast();
        EXPECT_EQ(TextAt(std::string(kFast) + "Remain"), c.remain);
        EXPECT_EQ(TextAt(std::string(kFast) + "Use/Cost"), c.cost);
        EXPECT_EQ(UseInteractable(), c.usable);
        EXPECT_EQ(ShownAt(std::string(kFast) + "Use/Icon"), c.usable);
        CloseFast();
    }
}

TEST_F(FastRewardsTest, APriceIsReadInItsOwnCurrencyAndAShortfallOffersTheStoreWithoutARequest) {
    AddScreen("s_iap");
    MakeHud();
    // The first use is normally free. Priced in CUR1, it shows which balance is looked at: 56,789
    // CUR2 would cover 2000, 1234 CUR1 do not.
    UseSampleConfig([](Server::ConfigAll& config) { config.FastRewardConfig[0].cost = "CUR1-2000"; });
    PopupFastRewards& popup = OpenFast();
    EXPECT_EQ(popup.costItemId, "CUR1");
    EXPECT_EQ(TextAt(std::string(kFast) + "Use/Cost"), "2000");
    EXPECT_EQ(FindByPath(std::string(kFast) + "Use/Icon")->GetComponent<Engine::UI::Image>()->sprite, "CUR1");

    // 1234 CUR1 is short of 2000 (the 56,789 CUR2 do not pay for it).
    ASSERT_TRUE(Tap(std::string(kFast) + "Use"));
    ASSERT_TRUE(WaitForTop("s_popupMessage"));
    EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "Not enough");
    ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/No"));
    RunFrames(5);
    EXPECT_EQ(Top(), "s_fastRewards") << "cancel ends the purchase";

    ASSERT_TRUE(Tap(std::string(kFast) + "Use"));
    ASSERT_TRUE(WaitForTop("s_popupMessage"));
    ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/Yes"));
    ASSERT_TRUE(WaitForTop("s_iap"));
    EXPECT_EQ(Screen("s_iap")->lastData->URLTapIndex, "2-0");
    OverlayMenu& hud = *OverlayMenu::Instance();
    // Hidden by hand while the store is on top, so the check below proves that coming back
    // restores the HUD.
    hud.ChangeShowSetting(OverlayShowSetting::None);
    manager().Close();
    RunUntil([&] { return Top() == "s_fastRewards"; }, 60, "back from the store");
    RunFrames(2);
    EXPECT_TRUE(ShownAt("s_overlay_menu/Canvas/Top")) << "the whole HUD is shown again after the store";
    EXPECT_EQ(player().progress.currentFastReward.getRewardCount, 0);
}

// The fast-rewards popup against the scripted game server.
class FastRewardsClaimTest : public Server::Testing::WithScriptedGameServer<FastRewardsTest> {};

TEST_F(FastRewardsClaimTest, UseTappedOnTheFirstFrameBackFromTheStoreSendsTheClaim) {
    AddScreen("s_iap");
    MakeHud();
    player().progress.currentFastReward.getRewardCount = 1;  // the second use costs 50 CUR2
    player().inventory.items["CUR2"] = 10;
    OpenFast();
    ASSERT_TRUE(Tap(std::string(kFast) + "Use"));
    ASSERT_TRUE(WaitForTop("s_popupMessage"));
    ASSERT_TRUE(Tap("s_popupMessage/Canvas/Box/Yes"));
    ASSERT_TRUE(WaitForTop("s_iap"));
    player().inventory.items["CUR2"] = 60;  // bought at the store
    // The reply holds new totals, not changes: CUR2 is 60 - 50 = 10, and the count is 2 after the
    // second use.
    Answer(
        R"({"items":{"CUR1":1300},"fastRewardCount":2,"updateCur":{"CUR2":10},"newLevel":1,"currentExp":50})");

    // The test runs no frames between this close and the tap. A wait here would let the popup
    // settle, and the first frame would no longer be covered.
    manager().Close();
    ASSERT_EQ(Top(), "s_fastRewards");
    ASSERT_TRUE(Tap(std::string(kFast) + "Use")) << "the first frame the popup is on top again";
    ASSERT_TRUE(WaitForSent(1));
    EXPECT_EQ(SentPaths(), (std::vector<std::string>{"/user/claim.fast.reward"}));
    ASSERT_TRUE(RunUntilReal([&] { return Top() == "s_popupReward"; }, "the gains"));
    EXPECT_EQ(player().inventory.items["CUR2"], 10);
    EXPECT_EQ(player().progress.currentFastReward.getRewardCount, 2);
    EXPECT_TRUE(ShownAt("s_overlay_menu/Canvas/Top")) << "the whole HUD is back after the store";
}

// A negative argument to SecondsAgo gives a time ahead. 3662.5 s are left, cut down to 01:01:02;
// the spare half second keeps the first reading steady while the popup opens.
TEST_F(FastRewardsTest, TheCountdownRunsOnUnscaledTimeAndStopsAtZeroAfterTheResetPassed) {
    MakeHud();
    player().progress.currentFastReward.dayResetReward = SecondsAgo(-(3600 + 60 + 2.5));
    OpenFast();
    EXPECT_EQ(TextAt(std::string(kFast) + "Reset"), "Resets in 01:01:02");
    // A countdown fed by scaled time would now stand still at 01:01:02.
    world().time().timeScale = 0;  // a paused game
    RunFrames(30);
    EXPECT_EQ(TextAt(std::string(kFast) + "Reset"), "Resets in 01:01:01");
    world().time().timeScale = 1;
    CloseFast();

    player().progress.currentFastReward.dayResetReward = SecondsAgo(-1);
    OpenFast();
    RunFrames(90);
    EXPECT_EQ(TextAt(std::string(kFast) + "Reset"), "Resets in 00:00:00") << "never below zero";
    EXPECT_EQ(PopupFastRewards::FormatCountdown(-5), "00:00:00");
    // The span is one day, one hour and 7 seconds; the day is dropped from the text.
    EXPECT_EQ(PopupFastRewards::FormatCountdown(25 * 3600 + 7), "01:00:07") << "the hours part of the span";
}

// One condition is broken at a time: first the price, then the feature. The count returns to 0 in
// between, since otherwise the price alone would explain the last refusal.
TEST_F(FastRewardsTest, TheFreeUseRuleNeedsTheFeatureAUseLeftAndAPriceOfZero) {
    EXPECT_TRUE(InGame::CanUseFastReward());
    player().progress.currentFastReward.getRewardCount = 1;  // the next costs 50
    EXPECT_FALSE(InGame::CanUseFastReward());
    player().progress.currentFastReward.getRewardCount = 0;
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1001);  // "godspeed" opens at 1002
    EXPECT_FALSE(InGame::CanUseFastReward());
}

// --- Seven-day login ----------------------------------------------------------------------------------

class SevenDaysLoginTest : public ProgressionTest {
protected:
    // Adds a star to the label of a card whose button can be tapped, so that one comparison covers
    // both text and button.
    std::vector<std::string> CardLabels() {
        std::vector<std::string> labels;
        for (int day = 1; day <= 3; ++day) {
            const std::string card = "s_sevenDaysLogin/Canvas/Days/Day" + std::to_string(day) + "/";
            const bool tappable =
                FindByPath(card + "Claim")->GetComponent<Engine::UI::Button>()->interactable;
            labels.push_back(TextAt(card + "Claim/Text") + (tappable ? "*" : ""));
        }
        return labels;
    }
};

// A day is ready when it directly follows the claimed ones and the login count has reached it.
// With 2 claimed, day 3 can be collected at 3 logins but stays in progress at 2.
TEST_F(SevenDaysLoginTest, AtMostTheDayAfterTheClaimedOnesIsReadyOnceLoggedInOnIt) {
    MakeHud();
    const struct {
        int claimed;
        int loggedIn;
        std::vector<std::string> labels;
    } cases[] = {
        {0, 1, {"Collect*", "In progress", "In progress"}},
        {2, 3, {"Claimed", "Claimed", "Collect*"}},
        {2, 2, {"Claimed", "Claimed", "In progress"}},
        {3, 3, {"Claimed", "Claimed", "Claimed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.claimed * 10 + c.loggedIn);
        player().eventData.sevenDaysLogin.dayClaimed = c.claimed;
        player().eventData.sevenDaysLogin.totalLoginDay = c.loggedIn;
        Engine::Forget(manager().AsyncView("s_sevenDaysLogin", true));
        ASSERT_TRUE(WaitForTop("s_sevenDaysLogin"));
        EXPECT_EQ(CardLabels(), c.labels);
        EXPECT_EQ(TextAt("s_sevenDaysLogin/Canvas/Days/Day2/Title"), "Day 2");
        EXPECT_FALSE(ShownAt("s_overlay_menu/Canvas/Top")) << "the HUD is hidden while the popup is shown";
        manager().Close();
        // The HUD is not on the stack that Top() reads, so an empty name means the popup is gone.
        RunUntil([&] { return Top().empty(); }, 60, "the popup closed");
        RunFrames(2);
        EXPECT_TRUE(ShownAt("s_overlay_menu/Canvas/Bottom")) << "and shown again when it hides";
    }
    // The first argument counts days from 0. With 5 claimed and 9 logins, index 5 (day 6) is ready
    // and index 6 waits, although the logins cover both.
    EXPECT_EQ(PopupSevenDaysLogin::CardState(5, 5, 9), Card::Ready);
    EXPECT_EQ(PopupSevenDaysLogin::CardState(6, 5, 9), Card::InComplete);
}

// A value outside the known states, forced in by a cast, must hide the card and leave a log line,
// so that it does not go on showing its earlier state.
TEST_F(SevenDaysLoginTest, ACardStateOutOfRangeHidesTheCard) {
    Engine::Forget(manager().AsyncView("s_sevenDaysLogin", true));
    ASSERT_TRUE(WaitForTop("s_sevenDaysLogin"));
    auto* card = FindByPath("s_sevenDaysLogin/Canvas/Days/Day1")->GetComponent<InGame::SevenDaysLoginItem>();
    card->Init(server().DataConfigs->SevenDaysLoginConfig[0], static_cast<Card>(7), nullptr);
    EXPECT_FALSE(card->gameObject().activeSelf());
    EXPECT_TRUE(log().Contains("no card state 7"));
}

// --- Account level-up ------------------------------------------------------------------------------------

TEST_F(ProgressionTest, TheLevelUpPopupIsReadyOnlyWhenClosedAndReplaysItsSlideFromTheStart) {
    player().progress.currentLevel = 4;
    // The argument is the old level; the new one comes from the player. The task is kept because
    // its completion tells the opener that the popup was closed.
    Engine::Task<void> shown = MenuSeams::Current().popupLevelUpAccount(2);
    ASSERT_TRUE(WaitForTop("s_popupLevelUpAccount"));
    RunFrames(3);
    EXPECT_FALSE(shown.IsCompleted()) << "the opener waits while the popup is open";
    EXPECT_EQ(TextAt("s_popupLevelUpAccount/Canvas/Stats/Old"), "2");
    EXPECT_EQ(TextAt("s_popupLevelUpAccount/Canvas/Stats/New"), "4");
    // Read again after the second opening, so the test relies on these objects outliving the
    // close.
    auto& stats = *FindByPath("s_popupLevelUpAccount/Canvas/Stats");
    RunFrames(60);
    EXPECT_FLOAT_EQ(stats.GetComponent<Engine::UI::CanvasGroup>()->alpha, 1);
    EXPECT_FLOAT_EQ(Brennic::Ui::Screen::Rect(stats).anchoredPosition.x, 0);
    ASSERT_TRUE(Tap("s_popupLevelUpAccount/Canvas/Background"));
    Run(std::move(shown));

    Engine::Task<void> again = PopupLevelUpAccount::Show(3);
    ASSERT_TRUE(WaitForTop("s_popupLevelUpAccount"));
    // A single frame, to catch the slide near its start: almost transparent and more than 70 units
    // to the left.
    RunFrames(1);
    EXPECT_LT(stats.GetComponent<Engine::UI::CanvasGroup>()->alpha, 0.01f) << "the slide starts over";
    EXPECT_LT(Brennic::Ui::Screen::Rect(stats).anchoredPosition.x, -70);
    PressBack();
    Run(std::move(again));
}

// Plain Data carries no old level, so the popup logs that and closes by itself.
TEST_F(ProgressionTest, TheLevelUpPopupOpenedWithOtherDataClosesAgain) {
    Engine::Forget(manager().Popup("s_popupLevelUpAccount", std::make_shared<Rpg::SceneManager::Data>()));
    RunFrames(30);
    EXPECT_NE(Top(), "s_popupLevelUpAccount");
    EXPECT_TRUE(log().Contains("opened without the old level"));
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
