/*
 * Tests the tower list, the floor list of one tower and the step from a floor to the battle lobby,
 * with configuration, progress and both clocks set by the fixture. The device's clock decides
 * which towers are open, while the server's clock drives the countdown to the race reset. A test
 * sets the player's progress, opens a screen with OpenTowers or OpenFloors, and reads the entries
 * by path or the rows from the pool. Screens are closed and opened again within a test, and
 * references taken at the first opening stay in use.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "battle/logic/director/BattleScreenData.h"
#include "model/battle/AreaManager.h"
#include "platform/core/DateTime.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/PointerGesture.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "server/clock/TimeManager.h"
#include "tests/ui/battle/BattleWidgetTest.h"
#include "ui/battle/FloorItem.h"
#include "ui/battle/SceneFloor.h"
#include "ui/battle/SceneTower.h"
#include "ui/battle/TowerItem.h"

namespace Brennic::Ui::InGame::Testing {
namespace {

constexpr int64_t kMondayNoon = 1798459200000;  // 2026-12-28 12:00 UTC
constexpr int64_t kDay = 24 * 3600 * 1000;

// The tower screens over the battle widgets' world: a general tower of 50 floors open every day,
// a Human tower of 3 floors (Sunday, Monday, Thursday), a Beast tower (Sunday, Monday) whose days do not
// read, a Machine tower (Sunday, Wednesday, Saturday); the race towers unlock at stage 1005; the
// race towers reset two days and three hours after the server's now; the device's clock says
// Monday noon unless a test moves it. The lobby is a probe.
class TowerTest : public BattleWidgetTest {
protected:
    TowerTest() {
        using namespace Server::ConfigModel;
        // The configuration is const to its readers, so the fixture casts that away to write its
        // own rows. They are all in place before PrepareData runs.
        auto& config = const_cast<Server::ConfigAll&>(*server().DataConfigs);
        config.OpenTowerConfig = {
            {"all", "0;1;2;3;4;5;6"}, {"human", "0;1;4"}, {"beast", "0;1;x"}, {"machine", "0;3;6"}};
        auto floors = [&](const std::string& key, int count) {
            // Floors count from 1, so the Human tower gets the keys human-1 to human-3.
            for (int floor = 1; floor <= count; ++floor)
                config.TowerConfig.push_back(
                    {key + "-" + std::to_string(floor), "CH01-5-2-1.0;LH01-3-1-1.0", "CUR1-100;CUR2-5"});
        };
        floors("all", 50);
        floors("human", 3);
        config.UnlockConfig.push_back({"raceTower", 1005});
        config.PrepareData();
        Game::Logic::AreaManager::Instance().SetNextAreaStage(1005);
        player().tower.towerInfos["all"].floors = 20;
        // One past the three floors of this tower, which stands for a tower with every floor
        // cleared.
        player().tower.towerInfos["human"].floors = 4;
        serverClock = &Engine::GameObject::Create("TimeManager").AddComponent<Server::TimeManager>();
        SetServerNow(kMondayNoon);
        player().tower.resetTime = kMondayNoon + 2 * kDay + 3 * 3600 * 1000;
        // The lambda reads deviceNow at each call, so a test moves the device's day by assigning
        // the member and leaves the server's clock as it is.
        world().Get<TowerClock>().deviceUtcNow = [this] { return deviceNow; };
        AddScreen("s_lobbyBattle");
    }

    void SetServerNow(int64_t unixMs) {
        // The start is set back by the time already run, so that start plus elapsed time gives
        // unixMs at this moment. With 5000 ms on the counter, the start lies five seconds before
        // unixMs. The clock runs on from there.
        serverClock->utcStartTime =
            Engine::DateTime::FromUnixMilliseconds(unixMs) -
            Server::TimeManager::RealTimeSinceStartupMs() * Engine::DateTime::TicksPerMillisecond;
    }
    SceneTower& OpenTowers() {
        Run(manager().AsyncView("s_tower", true, nullptr, true));
        return *dynamic_cast<SceneTower*>(manager().RegisteredController("s_tower"));
    }
    SceneFloor& OpenFloors(Game::Define::TowerType type) {
        auto data = std::make_shared<SceneFloor::SceneFloorData>();
        data->TowerType = type;
        Run(manager().AsyncView("s_floor", true, data, true));
        return *SceneFloor::Instance();
    }
    std::string EntryText(const std::string& entry, const char* part) {
        return FindByPath("s_tower/Canvas/" + entry + "/" + part)->GetComponent<Engine::UI::Text>()->text;
    }
    bool EntryShown(const std::string& entry, const char* part) {
        // Reads the part's own switch, so a part under a hidden parent can still count as shown.
        // The path has to exist.
        return FindByPath("s_tower/Canvas/" + entry + "/" + part)->activeSelf();
    }
    // The rows in use, top to bottom.
    std::vector<FloorItem*> Rows(SceneFloor& floors) {
        // The pool mixes rows on show with spare ones, and the object name "using" tells them
        // apart. Empty references are passed over.
        std::vector<FloorItem*> rows;
        for (const auto& row : floors.listFloorItem) {
            if (row && row->gameObject().name() == "using")
                rows.push_back(row.Get());
        }
        return rows;
    }
    // A missing part counts as hidden, so callers need no null check. For a reference to a
    // GameObject this overload wins over the template below, because C++ prefers a non-template
    // function when both match equally well.
    static bool Shown(const Engine::Ref<Engine::GameObject>& object) {
        return object && object->activeSelf();
    }
    template <class T>
    static bool Shown(const Engine::Ref<T>& part) {
        return part && part->gameObject().activeSelf();
    }

    Server::TimeManager* serverClock = nullptr;
    int64_t deviceNow = kMondayNoon;
};

TEST_F(TowerTest, TheListOpensTowersByTheDevicesWeekdayAndCountsDownTheRaceReset) {
    SceneTower& towers = OpenTowers();
    // Opening the screen takes real time. The server's clock is put back to noon and the entries
    // are built again at once, so the countdown starts from the full two days and three hours.
    SetServerNow(kMondayNoon);
    towers.InitDataTower();
    // The general tower: open, its floor, no countdown.
    EXPECT_EQ(EntryText("All", "Title/Name"), "<TITLE_TOWER_ALL>");
    EXPECT_EQ(EntryText("All", "Floors"), "<STRING_FLOORS> 20");
    EXPECT_FALSE(EntryShown("All", "RemainTime"));
    EXPECT_FALSE(EntryShown("All", "OpenDay"));
    // Human: open on Monday, every floor cleared (never above the count), the reset countdown.
    EXPECT_EQ(EntryText("Human", "Floors"), "<STRING_FLOORS> 3");
    EXPECT_TRUE(EntryShown("Human", "RemainTime"));
    EXPECT_EQ(EntryText("Human", "RemainTime"), "<STRING_REMAIN_TIME> 02d:03h:00m");
    EXPECT_TRUE(EntryShown("Human", "Title"));
    // Machine: closed, with its days; Beast's days do not read: closed as well.
    EXPECT_TRUE(EntryShown("Machine", "Lock"));
    EXPECT_EQ(EntryText("Machine", "OpenDay"),
              "<STRING_OPEN_EVERY> <STRING_SUNDAY>/<STRING_WEDNESDAY>/<STRING_SATURDAY>");
    // Monday is day 1 and stands in Beast's "0;1;x", yet the unreadable third part closes the
    // whole tower. The text keeps the two days that read and ends in a bare slash.
    EXPECT_TRUE(EntryShown("Beast", "Lock"));
    EXPECT_EQ(EntryText("Beast", "OpenDay"), "<STRING_OPEN_EVERY> <STRING_SUNDAY>/<STRING_MONDAY>/");

    // The device says Wednesday while the server still says Monday: the device decides.
    deviceNow = kMondayNoon + 2 * kDay;
    manager().Close();
    RunFrames(2);
    // Wednesday is day 3, which is in Machine's "0;3;6" but not in Human's "0;1;4", so the two
    // change places. The result is not needed, as towers still refers to the screen.
    OpenTowers();
    SetServerNow(kMondayNoon);
    towers.InitDataTower();
    EXPECT_FALSE(EntryShown("Machine", "Lock"));
    EXPECT_TRUE(EntryShown("Human", "Lock"));
    EXPECT_EQ(EntryText("Machine", "RemainTime"), "<STRING_REMAIN_TIME> 02d:03h:00m") << "the server's clock";

    // Tapping an open entry opens its floors; a closed one does nothing.
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("s_tower/Canvas/Human")));
    RunFrames(3);
    // The tap is delivered to the closed entry too. That no SceneFloor exists afterwards shows
    // that it led nowhere.
    EXPECT_EQ(SceneFloor::Instance(), nullptr);
    ASSERT_TRUE(Engine::UI::Tap(*FindByPath("s_tower/Canvas/Machine")));
    RunFrames(3);
    ASSERT_NE(SceneFloor::Instance(), nullptr);
    EXPECT_EQ(SceneFloor::Instance()->towerType, Game::Define::TowerType::Machine);
}

TEST_F(TowerTest, LockedRaceTowersShowTheirRequirementAndAResetDueStopsAtZero) {
    // One stage below the 1005 that unlocks the race towers. Human is open on Mondays, so it is
    // the stage alone that hides its floor and countdown, and the general tower does not depend on
    // it.
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1004);
    OpenTowers();
    EXPECT_TRUE(EntryShown("Human", "LockIcon"));
    EXPECT_FALSE(EntryShown("Human", "Floors"));
    EXPECT_FALSE(EntryShown("Human", "RemainTime"));
    EXPECT_TRUE(EntryShown("All", "Floors"));
    manager().Close();
    RunFrames(2);

    // Two seconds to the reset: the countdown reads zero and stays there (the list is rebuilt once).
    Game::Logic::AreaManager::Instance().SetNextAreaStage(1005);
    player().tower.resetTime = kMondayNoon + 2000;
    SceneTower& towers = OpenTowers();
    SetServerNow(kMondayNoon);
    towers.InitDataTower();
    EXPECT_EQ(EntryText("Human", "RemainTime"), "<STRING_REMAIN_TIME> 00h:00m:02s");
    // These frames have to carry the clock past the two remaining seconds. The countdown must then
    // hold at zero and not turn negative, and the entry must have stopped counting.
    RunFrames(90);
    EXPECT_EQ(EntryText("Human", "RemainTime"), "<STRING_REMAIN_TIME> 00h:00m:00s");
    EXPECT_FALSE(towers.listTowerItem[1]->isStartCooldown);
}

TEST_F(TowerTest, TheFloorWindowFollowsTheCurrentFloorAndThePoolNeverShrinksOrDuplicates) {
    // The window runs from two floors below the current one to ten above it: 20 gives 18 to 30. It
    // is cut off at floor 1 and at 52, two past the last of the 50 floors. At 51, with the tower
    // cleared, it reaches back to 41. The second 2 follows larger windows, so surplus rows must
    // have been taken out of use.
    const struct {
        int current, from, to;
    } cases[] = {{1, 1, 11}, {2, 1, 12}, {20, 18, 30}, {51, 41, 52}, {2, 1, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.current);
        player().tower.towerInfos["all"].floors = c.current;
        SceneFloor& floors = OpenFloors(Game::Define::TowerType::All);
        std::vector<FloorItem*> rows = Rows(floors);
        ASSERT_EQ(rows.size(), static_cast<size_t>(c.to - c.from + 1));
        EXPECT_EQ(rows.front()->floor, c.to) << "the highest floor on top";
        EXPECT_EQ(rows.back()->floor, c.from);
        int challenges = 0;
        for (FloorItem* row : rows) {
            SCOPED_TRACE(row->floor);
            EXPECT_EQ(Shown(row->txtCompleted), row->floor < c.current);
            EXPECT_EQ(Shown(row->txtComingSoon), row->floor > 50);
            // Adds one for each row with a button. Together with the check below this means one
            // button, on the current floor. At 51 there is none, since that row says coming soon.
            challenges += Shown(row->btnChallenge);
            if (Shown(row->btnChallenge)) {
                EXPECT_EQ(row->floor, c.current);
            }
        }
        EXPECT_EQ(challenges, c.current <= 50 ? 1 : 0) << "no challenge past the last floor";
        manager().Close();
        RunFrames(2);
        EXPECT_TRUE(Rows(floors).empty()) << "hiding frees every row";
    }
    // The windows took 11, 12, 13, 12 and 12 rows. The pool holds the 13 needed at once and not
    // the sum of 60.
    EXPECT_EQ(SceneFloor::Instance()->listFloorItem.size(), 13u) << "the largest window's rows, each once";
}

TEST_F(TowerTest, TheCurrentFloorIsCentredOneFrameAfterTheLayout) {
    player().tower.towerInfos["all"].floors = 20;
    SceneFloor& floors = OpenFloors(Game::Define::TowerType::All);
    FloorItem* current = nullptr;
    // Keeps the match once it is found and stays null if floor 20 has no row, which the assertion
    // below catches.
    for (FloorItem* row : Rows(floors))
        current = row->floor == 20 ? row : current;
    ASSERT_NE(current, nullptr);
    auto& view = dynamic_cast<Engine::RectTransform&>(floors.scrollRect->transform());
    // Measured anew at each call and in the scroll view's own coordinates, because the column
    // moves some frames after the opening.
    auto centre = [&] {
        return SceneFloor::TransformBoundsTo(dynamic_cast<Engine::RectTransform*>(&current->transform()),
                                             view)
            .center()
            .y;
    };
    RunFrames(2);
    EXPECT_NEAR(centre(), view.rectSize().y / 2, 1.0f);
    EXPECT_EQ(
        floors.contentFloorItem->transform().GetChild(floors.contentFloorItem->transform().childCount() - 1),
        &floors.zeroFloor->transform())
        << "the foot below the lowest row";

    // The top floor cannot be centred: the column stops at its end.
    player().tower.towerInfos["all"].floors = 1;
    manager().Close();
    RunFrames(2);
    OpenFloors(Game::Define::TowerType::All);
    RunFrames(2);
    // A normalised position of 0 is the bottom end of the scroll range, and the rows run from the
    // highest floor down to the lowest.
    EXPECT_FLOAT_EQ(floors.scrollRect->verticalNormalizedPosition(), 0.0f) << "floor 1 is at the foot";
}

TEST_F(TowerTest, TheChallengeIsForTheTowersCurrentFloor) {
    player().tower.towerInfos["all"].floors = 7;
    SceneFloor& floors = OpenFloors(Game::Define::TowerType::All);
    FloorItem* current = nullptr;
    for (FloorItem* row : Rows(floors))
        current = row->floor == 7 ? row : current;
    ASSERT_NE(current, nullptr);
    RunFrames(2);
    ASSERT_TRUE(Engine::UI::Tap(current->btnChallenge->gameObject()));
    RunFrames(3);
    // The screen must be on show and not merely registered. The null check comes first because the
    // screen is used right after it.
    ASSERT_TRUE(Screen("s_lobbyBattle") && Screen("s_lobbyBattle")->gameObject().activeInHierarchy());
    const auto* data =
        dynamic_cast<const Game::Logic::LobbyBattleData*>(Screen("s_lobbyBattle")->lastData.get());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->StateBattle, Game::Define::BattleState::Tower);
    // The lobby is told the tower's name and not the number 7.
    EXPECT_EQ(data->IdStage, "All");
}

}  // namespace
}  // namespace Brennic::Ui::InGame::Testing
