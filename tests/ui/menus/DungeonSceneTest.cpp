/*
 * Tests a boss screen that opens by weekday: each test sets a fake server clock, opens the screen
 * over a small config, taps its buttons and reads back labels, button states and reward cells. The
 * fixture's constructor fills the config and the probe screens first; a test then chooses the
 * clock, the tickets used or the damage record. The screen takes these in when it opens or
 * refreshes, so a test that changes them later calls Refresh or ShowBoss, reopens the screen, or
 * lets a countdown run out. Frames are run after openings and closings so that they can finish.
 */
#include "ui/menus/DungeonScene.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/director/BattleScreenData.h"
#include "platform/core/DateTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "tests/ui/hud/MainMenuTest.h"
#include "ui/herowidgets/PopupSkillToolTip.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::MainMenu::Testing {
namespace {

constexpr const char* kScreen = "s_dungeon/Canvas/";
constexpr int64_t kMondayNoon = 1798459200000;       // 2026-12-28 12:00 UTC
constexpr int64_t kSaturdayEvening = 1798308000000;  // 2026-12-26 18:00 UTC

// The dungeon screen over the menus' world: bosses DB1, DB2 and DB3 (browsed in that order; the
// first row also names DBX, which has no boss row) open on the weekdays Sunday DB1;DB2, Monday
// DB10, Tuesday DB2, Wednesday DB3, Thursday DB1, Friday DB2, Saturday DB3; reward tiers of 100, 300
// and 600 damage; three tickets a day; the lobby and the skill tooltip are probes; the server
// clock is set by each test.
class DungeonSceneTest : public MainMenuTest {
protected:
    DungeonSceneTest() {
        using namespace Server::ConfigModel;
        // The shared config is edited in place through the cast, so the rows have to be complete,
        // PrepareData included, before a test opens the screen.
        auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
        const char* days[] = {"DB1;DB2;DB3;DBX", "DB10", "DB2", "DB3", "DB1", "DB2", "DB3"};
        // Day 0 is Sunday and day 6 Saturday. Monday's DB10 starts with the letters of DB1, so a
        // lookup by substring instead of by whole id would wrongly find DB1 open on Monday.
        for (int day = 0; day < 7; ++day)
            config.DungeonDateConfig.push_back({day, days[day]});
        for (const char* id : {"DB1", "DB2", "DB3", "DB10"}) {
            // DB10 gets a boss row too, yet it is not browsed because Sunday's row does not name
            // it. The two passive ids are joined by a semicolon and their buttons count from zero,
            // so Passive1 stands for "-P2".
            DungeonBossConfig boss;
            boss.bossId = id;
            boss.skillId = std::string(id) + "-A1";
            boss.passiveSkillId = std::string(id) + "-P1;" + id + "-P2";
            config.DungeonBossConfig.push_back(boss);
        }
        // The second value is the damage a tier adds, not its threshold: 100, 200 and 300 sum to
        // thresholds of 100, 300 and 600.
        config.DungeonRewardConfig = {
            {1, 100, "CUR1-10;CUR2-1"}, {2, 200, "CUR1-20"}, {3, 300, "CUR1-30;CUR2-3;CUR6-3"}};
        // Three tickets a day with one already used gives the "2/3" the first test expects;
        // currentTicket counts tickets used, not tickets left.
        config.VipConfig[0].dungeonTicket = 3;
        config.PrepareData();
        player().dungeon.currentTicket = 1;
        AddScreen("s_lobbyBattle");
        AddScreen("s_popupSkillToolTip");
        serverClock = &Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
    }

    // Sets the start instant back by the time already run since startup, so that start plus
    // elapsed time equals `unixMs` now. The clock keeps running from there, which the countdown
    // test relies on.
    void SetServerNow(int64_t unixMs) {
        serverClock->utcStartTime =
            Engine::DateTime::FromUnixMilliseconds(unixMs) -
            Server::TimeManager::RealTimeSinceStartupMs() * Engine::DateTime::TicksPerMillisecond;
    }
    // Opens the screen and returns its controller. The cast is dereferenced unchecked, so the
    // screen has to be registered by the time Run returns.
    DungeonScene& OpenDungeon() {
        Run(manager().AsyncView("s_dungeon", true, nullptr, true));
        return *dynamic_cast<DungeonScene*>(manager().RegisteredController("s_dungeon"));
    }
    std::string Text(const char* name) { return TextAt(std::string(kScreen) + name); }
    bool Interactable(const char* name) {
        return FindByPath(std::string(kScreen) + name)->GetComponent<Engine::UI::Button>()->interactable;
    }
    // The reward cells shown, as their item ids.
    std::vector<std::string> Rewards(DungeonScene& screen) {
        std::vector<std::string> ids;
        // Null and hidden cells are passed over, so the result holds the visible ids in cell
        // order, without their amounts.
        for (const auto& cell : screen.inventoryItemList) {
            if (cell && cell->gameObject().activeSelf())
                ids.push_back(cell->currentId);
        }
        return ids;
    }

    Server::TimeManager* serverClock = nullptr;
};

// Saturday's row names DB3, so the screen starts on the third boss of the browsing order rather
// than on the first.
TEST_F(DungeonSceneTest, OpeningShowsTodaysFirstBossWithTicketsAndClearsTheHudDotOnce) {
    SetServerNow(kSaturdayEvening);
    OverlayMenu& hud = MakeHud();
    hud.hasDungeonNotification = true;
    DungeonScene& screen = OpenDungeon();
    EXPECT_EQ(screen.allBossIds, (std::vector<std::string>{"DB1", "DB2", "DB3"})) << "DBX has no boss row";
    EXPECT_EQ(Text("BossName"), "<CHARACTER_DB3>");
    EXPECT_EQ(Text("CurrentBoss"), "<STRING_CURRENT_BOSS>");
    EXPECT_EQ(Text("Remaining"), "<STRING_REMAINING_CHALLENGE> 2/3");
    EXPECT_TRUE(Interactable("Challenge"));
    EXPECT_FALSE(hud.HasDungeonNotification());
    EXPECT_FALSE(ShownAt("s_overlay_menu/Canvas/Top")) << "the HUD shows nothing";

    manager().Close();
    RunFrames(2);
    // The flag is raised again by hand; it has to survive the second opening for the "once" to
    // hold.
    hud.hasDungeonNotification = true;
    OpenDungeon();
    EXPECT_TRUE(hud.HasDungeonNotification()) << "only the first opening clears it";
}

TEST_F(DungeonSceneTest, BrowsingWrapsAndABossClosedTodayCountsDownToItsNextDay) {
    MakeHud();
    DungeonScene& screen = OpenDungeon();
    // The clock is set after the opening here, so Refresh is needed to pick today's boss again.
    SetServerNow(kMondayNoon);
    screen.Refresh();
    // Monday's row names only DB10, which is not DB1: the first boss stays shown, closed.
    const struct {
        const char* tap;
        const char* boss;
        const char* caption;
    } steps[] = {
        {nullptr, "<CHARACTER_DB1>", "<STRING_NEXT_TIME> 02d:12h:00m"},  // Thursday, not "DB10" on Monday
        {"Next", "<CHARACTER_DB2>", "<STRING_NEXT_TIME> 12h:00m:00s"},   // Tuesday
        {"Next", "<CHARACTER_DB3>", "<STRING_NEXT_TIME> 01d:12h:00m"},   // Wednesday: more than a day
        {"Next", "<CHARACTER_DB1>", "<STRING_NEXT_TIME> 02d:12h:00m"},   // wrapped
        {"Previous", "<CHARACTER_DB3>", "<STRING_NEXT_TIME> 01d:12h:00m"},
    };
    // The steps build on each other: each tap moves on from the boss the previous step left. Under
    // a day the caption reads hours, minutes and seconds; from a day up it reads days, hours and
    // minutes. From Monday noon to Wednesday midnight is 36 hours, hence "01d:12h:00m".
    for (const auto& step : steps) {
        SCOPED_TRACE(step.boss);
        if (step.tap) {
            ASSERT_TRUE(Tap(std::string(kScreen) + step.tap));
        }
        EXPECT_EQ(Text("BossName"), step.boss);
        EXPECT_EQ(Text("CurrentBoss"), step.caption);
        EXPECT_FALSE(Interactable("Challenge"));
        EXPECT_FALSE(ShownAt(std::string(kScreen) + "Remaining"));
    }
    EXPECT_TRUE(screen.isStartCooldown);

    // On Saturday the next occurrence is searched round the week.
    SetServerNow(kSaturdayEvening);
    // Next from DB3 wraps to DB1, whose next day is Sunday: from 18:00 to midnight is six hours.
    screen.Refresh();
    ASSERT_EQ(Text("BossName"), "<CHARACTER_DB3>");
    ASSERT_TRUE(Tap(std::string(kScreen) + "Next"));
    EXPECT_EQ(Text("BossName"), "<CHARACTER_DB1>");
    EXPECT_EQ(Text("CurrentBoss"), "<STRING_NEXT_TIME> 06h:00m:00s");
}

// Crosses midnight with the screen open: no Refresh is called after the countdown starts, so the
// screen itself has to notice that the day has changed.
TEST_F(DungeonSceneTest, TheCountdownStopsAtZeroAndTheNewDaysBossesAreTakenAgain) {
    MakeHud();
    DungeonScene& screen = OpenDungeon();
    SetServerNow(kMondayNoon + 12 * 3600 * 1000 - 1000);  // one second to Tuesday
    screen.Refresh();
    ASSERT_TRUE(Tap(std::string(kScreen) + "Next"));
    ASSERT_EQ(Text("CurrentBoss"), "<STRING_NEXT_TIME> 00h:00m:01s");
    // Thirty frames make a second, so 45 frames run half a second past midnight.
    RunFrames(45);
    EXPECT_EQ(Text("BossName"), "<CHARACTER_DB2>");
    EXPECT_EQ(Text("CurrentBoss"), "<STRING_CURRENT_BOSS>") << "Tuesday's DB2 is open now";
    EXPECT_TRUE(Interactable("Challenge"));
    EXPECT_FALSE(screen.isStartCooldown);
}

// The tier is the first whose threshold is above the damage, or the last tier if none is. With 100
// damage the first threshold is no longer above it, so the second tier shows "100/300" and its
// single reward.
TEST_F(DungeonSceneTest, TheDamageOfTheLastFightPicksTheTierAsARunningSum) {
    SetServerNow(kSaturdayEvening);
    MakeHud();
    DungeonScene& screen = OpenDungeon();
    EXPECT_EQ(screen.configDamageDealt, (std::vector<int64_t>{100, 300, 600}));
    const struct {
        int64_t damage;
        const char* line;
        std::vector<std::string> rewards;
    } cases[] = {
        {0, "0/100", {"CUR1", "CUR2"}},
        {99, "99/100", {"CUR1", "CUR2"}},
        {100, "100/300", {"CUR1"}},  // a threshold reached belongs to the next tier
        {599, "599/600", {"CUR1", "CUR2", "CUR6"}},
        {5000, "5000/600", {"CUR1", "CUR2", "CUR6"}},  // past the last threshold: the last tier
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.damage);
        player().dungeon.damageRecords["DB3"] = c.damage;
        // Index 2 is DB3 in the browsing order; showing it again makes the screen read the record
        // just written.
        screen.ShowBoss(2);
        EXPECT_EQ(Text("Damage"),
                  std::string("<STRING_DAMAGE_DEALT_LAST_TIME>: <color=#00ffff>") + c.line + "</color>");
        EXPECT_EQ(Rewards(screen), c.rewards);
    }
}

TEST_F(DungeonSceneTest, TheChallengeOpensTheLobbyOrSaysNoTicketIsLeft) {
    SetServerNow(kSaturdayEvening);
    MakeHud();
    OpenDungeon();
    ASSERT_TRUE(Tap(std::string(kScreen) + "Challenge"));
    RunFrames(3);
    ASSERT_TRUE(Open("s_lobbyBattle"));
    // The probe keeps the data it was opened with, which shows what the challenge handed to the
    // lobby.
    const auto* data =
        dynamic_cast<const Game::Logic::LobbyBattleData*>(Screen("s_lobbyBattle")->lastData.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->StateBattle, Game::Define::BattleState::Dungeon);
    EXPECT_EQ(data->IdStage, "DB3");
    EXPECT_FALSE(data->IsNeedLoadMap);
    EXPECT_FALSE(data->IsRetry);
    manager().Close();
    RunFrames(2);

    // Tickets used beyond the day's allowance: a negative remainder, the button off, and a
    // challenge that still arrives shows the message and opens nothing.
    player().dungeon.currentTicket = 4;
    DungeonScene& screen = OpenDungeon();
    EXPECT_EQ(Text("Remaining"), "<STRING_REMAINING_CHALLENGE> -1/3");
    EXPECT_FALSE(Interactable("Challenge"));
    // The handler is called directly because a disabled button takes no tap; it has to check the
    // tickets itself.
    screen.OnChallengeButtonClicked();
    RunFrames(3);
    EXPECT_TRUE(Open("s_popupMessage"));
    EXPECT_FALSE(Open("s_lobbyBattle"));
}

// Closing a popup and closing a full screen return differently: the first leaves the browsed boss
// in place, the second picks today's boss again.
TEST_F(DungeonSceneTest, ATooltipKeepsTheBrowsedBossAndTheLobbyBringsBackTodays) {
    SetServerNow(kSaturdayEvening);
    MakeHud();
    OpenDungeon();
    ASSERT_TRUE(Tap(std::string(kScreen) + "Next"));
    ASSERT_EQ(Text("BossName"), "<CHARACTER_DB1>");
    ASSERT_TRUE(Tap(std::string(kScreen) + "Skills/Passive1"));
    RunFrames(3);
    ASSERT_TRUE(Open("s_popupSkillToolTip"));
    EXPECT_EQ(dynamic_cast<const InGame::PopupSkillToolTip::SkillToolTipData*>(
                  Screen("s_popupSkillToolTip")->lastData.get())
                  ->SkillId,
              "DB1-P2");
    manager().Close();
    RunFrames(3);
    EXPECT_EQ(Text("BossName"), "<CHARACTER_DB1>");

    // The lobby is opened by the test rather than by Challenge, since DB1 is closed on Saturday.
    Run(manager().AsyncView("s_lobbyBattle", true, nullptr, true));
    manager().Close();
    RunFrames(3);
    EXPECT_EQ(Text("BossName"), "<CHARACTER_DB3>");
}

// The browsing order comes from the weekday rows, so without them the list is empty although the
// boss rows are still there.
TEST_F(DungeonSceneTest, WithoutWeekdayRowsThereIsNothingToChallenge) {
    auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
    config.DungeonDateConfig.clear();
    config.PrepareData();
    SetServerNow(kSaturdayEvening);
    MakeHud();
    DungeonScene& screen = OpenDungeon();
    EXPECT_TRUE(screen.allBossIds.empty());
    EXPECT_FALSE(Interactable("Challenge"));
    // With no boss to move to, Next must still be harmless, and the challenge opens neither the
    // lobby nor the message about tickets.
    ASSERT_TRUE(Tap(std::string(kScreen) + "Next"));
    screen.OnChallengeButtonClicked();
    RunFrames(3);
    EXPECT_FALSE(Open("s_lobbyBattle"));
    EXPECT_FALSE(Open("s_popupMessage"));
}

}  // namespace
}  // namespace Brennic::Ui::MainMenu::Testing
