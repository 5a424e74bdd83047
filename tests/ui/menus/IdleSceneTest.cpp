/*
 * Tests the idle screen, whose loot box rises through four looks as the player's reward time
 * grows. IdleFor sets how long ago idling and loot gathering began, the VIP level sets the cap,
 * and the screen works out both times when it is enabled and counts them on with each frame. Tests
 * therefore change the player first and enable the screen afterwards. The rest covers the popups
 * opened from here: input is blocked while one opens, and the result it returns decides whether
 * the box starts again.
 */
#include "ui/menus/IdleScene.h"

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/device/Device.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/menus/PopupIdleReward.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

class IdleSceneTest : public MainMenuTest {
protected:
    // The loot box's look now ("Box_0" to "Box_3").
    std::string BoxLook() { return idle().idleLootAnimator->GetCurrentAnimatorStateInfo().name; }
    // The box's looks over `frames` frames, each change once.
    std::vector<std::string> LooksOver(int frames) {
        // The look is sampled after each frame and added only when it differs from the last one,
        // so a box that does not change gives a single entry, whatever the number of frames.
        std::vector<std::string> looks;
        for (int i = 0; i < frames; ++i) {
            RunFrames(1);
            if (looks.empty() || looks.back() != BoxLook())
                looks.push_back(BoxLook());
        }
        return looks;
    }
    // The idle screen shown again (disabled and enabled), as a tab switch back to it does.
    void ReEnable() {
        idle().gameObject().SetActive(false);
        idle().gameObject().SetActive(true);
    }
};

// The level counts the thresholds reached: 1800, 7200 and 21600 seconds. The reward time decides,
// not the idle time: three hours idle with 600 seconds of loot stays at level 0, where the idle
// time would give 2.
TEST_F(IdleSceneTest, TheBoxLevelFollowsTheCappedRewardTimeWithInclusiveThresholds) {
    MakeHud();
    const struct {
        double idle, reward;
        int vip;
        int level;
        const char* name;
    } cases[] = {
        {0, 0, 0, 0, "right after a claim"},
        {1799, 1799, 0, 0, "just under 30 min"},
        {1800, 1800, 0, 1, "30 min"},
        {7200, 7200, 0, 2, "exactly 2 h"},
        {21600, 21600, 0, 3, "6 h"},
        {3 * 3600, 600, 0, 0, "a stage cleared 10 min ago: the box shows the loot's own time"},
        {50000, 50000, 0, 3, "beyond the 12 h cap"},
        {5000, 5000, 1, 1, "beyond VIP 1's 1 h cap: the reward time is the cap"},
        {-600, -600, 0, 0, "instants in the future (a clock set back) count as now"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player().progress.currentLevelVip = c.vip;
        IdleFor(c.idle, c.reward);
        ReEnable();
        EXPECT_EQ(idle().indexIdleButton, c.level);
        // This is what checks VIP 1's cap: 5000 seconds and the capped 3600 both give level 1, so
        // the level alone would not tell them apart.
        EXPECT_LE(idle().currentRewardTimeInSeconds, idle().maxIdleTimeInSeconds);
        // The animator needs frames to move to the look that goes with the level.
        RunFrames(2);
        EXPECT_EQ(BoxLook(), "Box_" + std::to_string(c.level));
    }
}

// Starts two seconds below the first threshold. Thirty frames are one real second, which leads to
// about 1799; had the doubled time scale counted, the box would already have reached 1800 and
// changed.
TEST_F(IdleSceneTest, TheBoxClimbsByTheRewardTimeOnUnscaledTimeOneLevelAFrameAndStopsAtTheCap) {
    IdleFor(1798, 1798);
    MakeHud();
    world().time().timeScale = 2;  // double battle speed does not hurry the loot
    EXPECT_EQ(LooksOver(30), std::vector<std::string>{"Box_0"}) << "one second on screen";
    EXPECT_EQ(LooksOver(40), (std::vector<std::string>{"Box_0", "Box_1"}));

    // VIP 1's cap of an hour: the loot stops gathering there, while the shown idle time counts on.
    world().time().timeScale = 1;
    player().progress.currentLevelVip = 1;
    IdleFor(3599, 3599);
    ReEnable();
    // Three seconds from 3599 would lead to 3602. The reward time stops at 3600, while the idle
    // time passes 3601.
    RunFrames(90);
    EXPECT_DOUBLE_EQ(idle().currentRewardTimeInSeconds, idle().maxIdleTimeInSeconds);
    EXPECT_GT(idle().currentIdleTimeInSeconds, idle().maxIdleTimeInSeconds + 1);
}

// 30000 seconds would be level 3 under the normal cap. Without a VIP row nothing gathers, so the
// box stays at level 0 and the stage labels are still filled.
TEST_F(IdleSceneTest, APlayerWithoutAVipRowGathersNothingAndTheScreenStillWorks) {
    player().progress.currentLevelVip = 7;
    IdleFor(30000, 30000);
    MakeHud();
    EXPECT_EQ(idle().indexIdleButton, 0);
    EXPECT_TRUE(log().Contains("there is no VIP row for level 7"));
    EXPECT_EQ(TextAt("s_idle_menu/Canvas/Area"), "Area 1");
    EXPECT_EQ(TextAt("s_idle_menu/Canvas/Stage"), "1");
    EXPECT_EQ(TextAt("s_idle_menu/Canvas/MaxStage"), "2");
}

// The result carried by the popup's returned data decides what happens to the box: 0 leaves it
// alone, 1 makes it read the player's times again.
TEST_F(IdleSceneTest, TheLootBoxOpensThePopupOnceAndOnlyAClaimResetsTheBox) {
    IdleFor(7300, 7300);
    MakeHud();
    ASSERT_EQ(idle().indexIdleButton, 2);
    ASSERT_TRUE(Tap("s_idle_menu/Canvas/IdleLoot"));
    EXPECT_FALSE(Tap("s_idle_menu/Canvas/IdleLoot")) << "the buttons are blocked while the popup opens";
    ASSERT_TRUE(RunUntil([&] { return Open("s_idleReward"); }));
    auto* popup = dynamic_cast<InGame::PopupIdleReward*>(manager().RegisteredController("s_idleReward"));
    ASSERT_NE(popup, nullptr);

    // The later button: result 0, nothing reset.
    ASSERT_TRUE(Tap("s_idleReward/Canvas/Box/Later"));
    RunFrames(10);
    EXPECT_FALSE(Open("s_idleReward"));
    EXPECT_EQ(idle().indexIdleButton, 2);
    EXPECT_TRUE(idle().inputGroup->interactable);

    // A claim's result resets the box from the document the claim changed.
    ASSERT_TRUE(Tap("s_idle_menu/Canvas/IdleLoot"));
    ASSERT_TRUE(RunUntil([&] { return Open("s_idleReward"); }));
    IdleFor(0, 0);
    // The claim is imitated by hand. The times and the result have to be set before Close, because
    // the idle screen acts on them when the popup goes. `popup` comes from the first opening and
    // still stands for the reopened screen.
    popup->returnedData->Result = 1;
    manager().Close("s_idleReward");
    RunFrames(10);
    EXPECT_EQ(idle().indexIdleButton, 0);
}

TEST_F(IdleSceneTest, FastRewardsAreBehindTheirUnlockAndTheBackKeyAsksBeforeQuitting) {
    MakeHud();
    ASSERT_TRUE(Tap("s_idle_menu/Canvas/GodSpeed"));
    EXPECT_EQ(TextAt("s_overlay_menu/Canvas/Toast/Frame/Text"), "Clear stage 1002 first");
    // The screen is not enabled again here: the unlock is checked at the tap, unlike the level of
    // the box.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1002);
    ASSERT_TRUE(Tap("s_idle_menu/Canvas/GodSpeed"));
    ASSERT_TRUE(RunUntil([&] { return Open("s_fastRewards"); }, 60, "the fast-rewards popup"));
    RunFrames(2);
    EXPECT_TRUE(idle().inputGroup->interactable);
    manager().Close();
    RunFrames(3);
    ASSERT_TRUE(Tap("s_idle_menu/Canvas/WorldMap"));
    RunFrames(3);

    // Back, then cancel: the game goes on; back, then yes: the device is asked to quit.
    for (const auto& [button, quits] : {std::pair{"No", false}, std::pair{"Yes", true}}) {
        SCOPED_TRACE(button);
        PressBack();
        ASSERT_TRUE(RunUntil([&] { return Open("s_popupMessage"); }));
        EXPECT_EQ(TextAt("s_popupMessage/Canvas/Box/Message"), "Quit the game?");
        ASSERT_TRUE(Tap(std::string("s_popupMessage/Canvas/Box/") + button));
        RunFrames(5);
        EXPECT_EQ(world().Get<Engine::Device>().quitRequested(), quits);
    }
    EXPECT_TRUE(log().Contains("Show popup Idle scene"));
    EXPECT_TRUE(log().Contains("Close popup 0"));
    EXPECT_TRUE(log().Contains("Close popup 1"));
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
