/*
 * Tests the popup that shows the loot gathered while idle: its five cells, the rates per minute
 * and the running time. A test sets the stage, VIP level and idle times, opens the popup through
 * the loot box on the idle screen and compares the cells as short strings. Loot is paid for whole
 * ten-second periods, and both the amounts and the time are limited by the VIP cap. The popup
 * reads the player when it opens, so a changed player shows only after closing and reopening it.
 */
#include "ui/menus/PopupIdleReward.h"

#include <gtest/gtest.h>

#include "tests/ui/hud/MainMenuTest.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

using InGame::PopupIdleReward;

class PopupIdleRewardTest : public MainMenuTest {
protected:
    // Can be called several times in a test: the HUD is made only on the first call, and later
    // calls wait until the idle screen takes taps again after the previous popup. The player has
    // to be set up beforehand.
    PopupIdleReward& OpenPopup() {
        if (!OverlayMenu::Instance())
            MakeHud();
        RunUntil([&] { return idle().inputGroup->interactable; }, 30, "the idle screen's buttons");
        EXPECT_TRUE(Tap("s_idle_menu/Canvas/IdleLoot"));
        RunUntil([&] { return Open("s_idleReward"); }, 120, "the idle-reward popup");
        return *dynamic_cast<PopupIdleReward*>(manager().RegisteredController("s_idleReward"));
    }
    // What each cell shows: "<id> <count>", or "-" for a hidden cell.
    std::vector<std::string> Cells(PopupIdleReward& popup) {
        std::vector<std::string> cells;
        // Hidden cells keep their place as "-", so the comparison also catches loot that lands in
        // the wrong cell.
        for (const auto& cell : popup.inventoryItems)
            cells.push_back(cell->gameObject().activeSelf() ? cell->currentId + " " + cell->txtStack->text
                                                            : "-");
        return cells;
    }
    std::string Time() { return TextAt("s_idleReward/Canvas/Box/Time"); }
    Engine::Color TimeColor() {
        return FindByPath("s_idleReward/Canvas/Box/Time")->GetComponent<Engine::UI::Text>()->color;
    }
};

// 105 seconds hold ten periods, and the last five seconds earn nothing yet. At 18 a minute CUR1
// gives 3 a period, so 30, and the 5 pending make 35; CUR3 and CUR6 give 1 a period, so 10 each.
TEST_F(PopupIdleRewardTest, TheLootOfTheRewardTimeWithThePendingAmountsInTheirCellsAndTheRatesPerMinute) {
    IdleFor(105, 105);  // ten whole periods
    player().progress.currentIdleReward.remainReward = {{"CUR1", 5}, {"ITEM2", 7}};
    PopupIdleReward& popup = OpenPopup();
    EXPECT_EQ(Cells(popup), (std::vector<std::string>{"CUR1 35", "CUR3 10", "CUR6 10", "-", "-"}))
        << "a pending amount of an id the stage does not give is not shown";
    EXPECT_EQ(TextAt("s_idleReward/Canvas/Box/Gold/Rate"), "18/min");
    EXPECT_EQ(TextAt("s_idleReward/Canvas/Box/Exp/Rate"), "6/min");
    EXPECT_EQ(TextAt("s_idleReward/Canvas/Box/Power/Rate"), "6/min");
    EXPECT_EQ(Time(), "00:01:45");
    EXPECT_EQ(TimeColor(), Engine::Color(0, 1, 1, 1));
    RunFrames(30);
    EXPECT_EQ(Time(), "00:01:46") << "it counts up on unscaled time";
    // The result stays at -1 as long as the popup has not been answered.
    EXPECT_EQ(popup.returnedData->Result, -1);
}

// An entry's position in the stage's loot is its cell. For 1002 the second entry is 0, so the
// second cell is hidden and CUR6 stays in the third instead of moving up. 1000 seconds are 100
// periods, so 5 a period shows as 500.
TEST_F(PopupIdleRewardTest, CellsFollowTheEntryIndexAndShowAtMostFive) {
    const struct {
        int stage;
        std::vector<std::string> cells;
        const char* name;
    } cases[] = {
        {1001, {"-", "-", "-", "-", "-"}, "right after a claim: nothing yet"},
        {1002, {"CUR1 500", "-", "CUR6 200", "-", "-"}, "an entry of 0 leaves its cell hidden"},
        {2001,
         {"ITEM1 100", "ITEM2 100", "ITEM3 100", "CUR1 100", "CUR3 100"},
         "seven entries: the first five"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game::Logic::AreaManager::Instance().SetNextAreaStage(c.stage);
        IdleFor(c.stage == 1001 ? 0 : 1000, c.stage == 1001 ? 0 : 1000);
        PopupIdleReward& popup = OpenPopup();
        EXPECT_EQ(Cells(popup), c.cells);
        ASSERT_TRUE(Tap("s_idleReward/Canvas/Box/Later"));
        RunUntil([&] { return !Open("s_idleReward"); });
    }
    EXPECT_TRUE(log().Contains("the first 5 are shown"));
}

// Hours are not turned into days, so 27 hours read "27:03:09". Below the cap the time is cyan and
// counts on; at the cap it stands still and turns red.
TEST_F(PopupIdleRewardTest, TheTimeShowsTotalHoursAndStopsRedAtTheCapWhoseExcessEarnsNothing) {
    player().progress.currentLevelVip = 2;  // a cap of 200,000 s
    IdleFor(27 * 3600 + 3 * 60 + 9, 27 * 3600 + 3 * 60 + 9);
    PopupIdleReward& popup = OpenPopup();
    EXPECT_EQ(Time(), "27:03:09");
    ASSERT_TRUE(Tap("s_idleReward/Canvas/Box/Later"));
    RunUntil([&] { return !Open("s_idleReward"); });

    // VIP 1: an hour's cap; three hours idle with the loot restarted two hours ago earns one hour
    // less the excess of two hours, so nothing.
    player().progress.currentLevelVip = 1;
    IdleFor(3 * 3600, 2 * 3600);
    OpenPopup();
    // `popup` was returned by the first opening; reopening shows the same object, so the reference
    // still holds.
    EXPECT_EQ(Cells(popup), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
    RunFrames(2);
    EXPECT_EQ(Time(), "01:00:00");
    EXPECT_EQ(TimeColor(), Engine::Color(1, 0, 0, 1));

    // Four hours of loot under the same cap: the hour's loot, at VIP 1's double factors.
    IdleFor(4 * 3600, 4 * 3600);
    ASSERT_TRUE(Tap("s_idleReward/Canvas/Box/Later"));
    RunUntil([&] { return !Open("s_idleReward"); });
    OpenPopup();
    // One hour is 360 periods. CUR1 at 3 a period, doubled by VIP 1, gives 2160; CUR3 and CUR6 at
    // 1 a period give 720 each.
    EXPECT_EQ(Cells(popup), (std::vector<std::string>{"CUR1 2160", "CUR3 720", "CUR6 720", "-", "-"}));
}

// A stage without a row must not stop the popup from opening: it logs the gap and shows empty
// cells and zero rates, although 5000 seconds have gathered.
TEST_F(PopupIdleRewardTest, AStageWithoutItsRowShowsNoLootAndRatesOfZero) {
    Game::Logic::AreaManager::Instance().SetNextAreaStage(9009);
    IdleFor(5000, 5000);
    PopupIdleReward& popup = OpenPopup();
    EXPECT_EQ(Cells(popup), (std::vector<std::string>{"-", "-", "-", "-", "-"}));
    EXPECT_EQ(TextAt("s_idleReward/Canvas/Box/Gold/Rate"), "0/min");
    EXPECT_TRUE(log().Contains("there is no world-map row for stage 9009"));
    PressBack();
    RunFrames(10);
    EXPECT_FALSE(Open("s_idleReward"));
    // The back key answers like the Later button, with 0, so the idle screen does not take it for
    // a claim.
    EXPECT_EQ(popup.returnedData->Result, 0);
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
