/*
 * Runs dungeon and race-tower fights to their end against a local game server and checks what
 * follows: what is reported, what the player document then holds, which popup shows and which
 * screens stay open. Each test writes the player's state on the server and logs in, opens the
 * screens, requests a fight and runs it to its decision, then polls in real time for the flow that
 * takes over. Screen openings and server requests pile up over a whole test, so looped cases
 * compare with counts taken beforehand or with running totals.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <boost/describe/enum_to_string.hpp>

#include "platform/core/DateTime.h"
#include "server/rules/Utilities.h"
#include "tests/battle/logic/director/EndOfFightFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;
using Define::IdTeam;
using Define::PassiveSkillType;
using Define::TowerType;
using Testing::EndOfFightTest;

// JSON text, not a plain name: Dungeon sends it as a field's value and Tower splices it unquoted
// into a larger object, so it must stay a valid array.
constexpr const char* kFormation = R"(["","HC_CH01-1","main00","",""])";

int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class DungeonEndTest : public EndOfFightTest {
protected:
    // The dungeon as the server keeps it, unlocked: `used` fights today (a new player's VIP level
    // allows two), the next reset (far ahead unless given).
    void Dungeon(int used, int64_t nextReset = 9000000000000000) {
        // Set logs in again after the last field, so the client's document holds the same values
        // before a fight is requested.
        Set({{"lb.currentAreaStage", "1007"},
             {"dungeon.currentTicket", std::to_string(used)},
             {"dungeon.timeNextReset", std::to_string(nextReset)},
             {"dungeon.formations.DB01", kFormation}});
    }
    void RequestDungeon() {
        // Adds one opening of s_dungeon to the journal by itself, which the wait in the reset test
        // counts on.
        Open({"s_dungeon", "s_battleBoss"});
        request.emplace(core().RequestDungeonBattle("DB01"));
    }
    // Kept in the fixture because RequestDungeon returns before the fight has been run; a second
    // call replaces the earlier task.
    std::optional<Engine::Task<bool>> request;
};

TEST_F(DungeonEndTest, ACountedFightReportsTheLevelsShareOfTheBossesRaisedMaximum) {
    Dungeon(1);
    StartOnce();
    screens->answers = {ResultAnswer::Continue};
    RequestDungeon();
    // A buff doubles the boss's maximum above the table's 60000; the boss then loses a quarter of it.
    int maxHp = 0;
    int lost = 0;
    On(PassiveSkillType::StartBattle, [&](const EventTriggerPassiveSkill&) {
        BarEveryone();
        Character& boss = *core().GetListBoss().front();
        boss.CharacterStat().AddModifyStatCharacter({Model::BonusStat(Define::StatType::HpPercent, 1.0f)});
        // Read after the buff, so that both numbers are on the raised scale: a maximum of 120000
        // gives a loss of 30000.
        maxHp = boss.CharacterStat().MaxHp();
        lost = maxHp / 4;
        boss.OnLostHp("", lost, false, true);
    });
    RunToDecision(6000);
    ASSERT_TRUE(RunReal([&] { return !camera.empty() && !camera.back(); }, "the flow's end"));

    // Shows that the handler ran and the buff took hold, and keeps a maximum of 0 out of the
    // division below.
    ASSERT_GT(maxHp, 60000);
    // The loss is scaled back to the table's maximum: 60000 * 30000 / 120000 = 15000, not the raw
    // 30000. The 60000.0 makes this floating-point arithmetic, so the result is rounded, not
    // truncated.
    const int64_t damage = std::llround(60000.0 * lost / maxHp);
    EXPECT_EQ(Reports("end.dungeon.battle"), 1u);
    // The server keeps the best damage it was sent; the client stores the server's records.
    EXPECT_EQ(document().dungeon.damageRecords["DB01"], damage);
    EXPECT_EQ(document().dungeon.currentTicket, 2) << "the fights used today, this one counted";
    const auto popup = Last<PopupResultDungeonData>("s_resultBattleBoss");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->DamageDeal, damage);
    EXPECT_EQ(popup->TargetDamage, 60000);
    EXPECT_TRUE(popup->DictReward.empty()) << "a boss still at level 1 brings no level reward";
    EXPECT_EQ(popup->Title, "");
    ASSERT_EQ(quests.size(), 1u);
    EXPECT_EQ(quests[0].first, Server::Enum::QuestType::EndDungeonBattle);
    EXPECT_EQ(CountTeam(IdTeam::Enemy), 0) << "the boss has left the fight";
    EXPECT_EQ(Stack(), std::vector<std::string>{"s_dungeon"});
    EXPECT_EQ(core().StateBattle(), BattleState::Dungeon) << "the idle fight waits for the HUD";
}

TEST_F(DungeonEndTest, AResetOrARefusalGoesBackToTheDungeonAndOnlyTheServersTextIsShown) {
    struct Case {
        const char* name;
        int used;
        int64_t nextReset;
        const char* box;  // empty: no box
        int usedAfter;
    };
    // Both cases start with two fights used. A reset time of 0 has already passed, so the count
    // falls to 0; with the reset far ahead the report is refused and the count stays at 2.
    const Case cases[] = {
        {"the day rolled over", 2, 0, "", 0},
        {"no ticket left", 2, 9000000000000000, "No dungeon ticket left", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dungeon(c.used, c.nextReset);
        StartOnce();
        const size_t dungeons = screens->DataOf("s_dungeon").size();
        RequestDungeon();
        // The player's team dies at the first tick. A lost dungeon fight is still reported, unlike
        // a lost tower floor.
        DecideAtStart(false);
        RunToDecision();
        bool boxSeen = false;
        if (*c.box) {
            EXPECT_EQ(PressBox(), c.box);
        }
        ASSERT_TRUE(RunReal(
            [&] {
                // Sampled on every poll, since a box that opened and closed again during the wait
                // would escape a single check afterwards.
                boxSeen = boxSeen || (!*c.box && BoxShown());
                // One opening comes from RequestDungeon and the second from the return to the
                // dungeon, so waiting for just one more would be met before the fight ends.
                return screens->DataOf("s_dungeon").size() == dungeons + 2 && !camera.empty() &&
                       !camera.back();
            },
            "the dungeon screen"));
        EXPECT_FALSE(boxSeen) << "no empty box";
        EXPECT_EQ(document().dungeon.currentTicket, c.usedAfter);
        if (c.nextReset == 0) {
            EXPECT_GT(document().dungeon.timeNextReset, NowMs()) << "the reset is stored";
        }
        EXPECT_TRUE(screens->DataOf("s_resultBattleBoss").empty()) << "no popup, no rewards";
        EXPECT_TRUE(document().dungeon.damageRecords.empty());
        // The stack is not emptied between the cases, so only its top and the absence of the
        // battle screen are checked, not its whole content.
        const std::vector<std::string> stack = Stack();
        ASSERT_FALSE(stack.empty());
        EXPECT_EQ(stack.back(), "s_dungeon");
        EXPECT_EQ(std::count(stack.begin(), stack.end(), "s_battleBoss"), 0);
        // The reference points into the array, so the subtraction gives the case's index: the
        // second case expects 1 + 1 = 2 reports, the refused one included.
        EXPECT_EQ(Reports("end.dungeon.battle"), static_cast<size_t>(&c - cases + 1));
        // A false left over from this case would already satisfy the camera part of the next
        // case's wait.
        camera.clear();
    }
}

class TowerEndTest : public EndOfFightTest {
protected:
    // A race tower open today, which the server lets the player fight on its own clock's day.
    static TowerType OpenRaceTower() {
        for (TowerType type : {TowerType::Human, TowerType::Beast, TowerType::Machine}) {
            if (Rpg::Utils::Utilities::CheckCorrectTowerBattle(
                    Brennic::Testing::SampleConfig(), type, Engine::DateTime::FromUnixMilliseconds(NowMs())))
                return type;
        }
        // A non-fatal failure, because the fatal assertions return without a value and cannot be
        // used in a function that returns one.
        ADD_FAILURE() << "no race tower is open today";
        return TowerType::Human;
    }
    // The race tower on `floor` as the server keeps it, with the race towers unlocked, and the stack
    // the player came by.
    void Tower(int floor, const std::vector<std::string>& stack, int64_t resetTime = 9000000000000000) {
        // For floor 2 the tower's value becomes {"floors":2,"lstHeroId":[...]}. The login inside
        // Set replaces the client's document, so it comes before the director's start and the
        // screens.
        Set({{"lb.currentAreaStage", "2003"},
             {"tower.resetTime", std::to_string(resetTime)},
             {"tower.towerInfos." + key,
              R"({"floors":)" + std::to_string(floor) + R"(,"lstHeroId":)" + kFormation + "}"}});
        StartOnce();
        Open(stack);
    }
    // Must stay declared before key, which is computed from it: members are initialized in the
    // order of their declaration.
    const TowerType tower = OpenRaceTower();
    const std::string key = Define::TowerTypeKey(tower);
};

TEST_F(TowerEndTest, AWonFloorMovesTheTowerOnAndTheLastFloorOffersNoNextFloor) {
    struct Case {
        int floor;
        bool haveNext;
        int answer;
    };
    // Floor 3 is the last one in the sample configuration. Winning it still moves the stored floor
    // on to 4, but the popup offers no next stage.
    const Case cases[] = {{2, true, ResultAnswer::FightAgain}, {3, false, ResultAnswer::Continue}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.floor);
        Tower(c.floor, {"s_tower", "s_lobbyBattle", "s_battleBoss"});
        // Copied after Tower, whose login loads a new document, and before the fight, so that the
        // difference is this fight's rewards alone.
        const std::map<std::string, int> before = document().inventory.items;
        const size_t popups = screens->DataOf("s_resultBattleBoss").size();
        screens->answers = {c.answer};
        quests.clear();
        FightTower(tower, true);
        ASSERT_TRUE(
            RunReal([&] { return screens->DataOf("s_resultBattleBoss").size() > popups; }, "the popup"));
        // Gives the flow a few frames to take the popup's answer and change the screens before the
        // stack is checked.
        RunFrames(5);

        EXPECT_EQ(document().tower.towerInfos[key].floors, c.floor + 1);
        const auto popup = Last<PopupResultData>("s_resultBattleBoss");
        EXPECT_TRUE(popup->IsPlayerWin);
        EXPECT_EQ(popup->Title, "Floor " + std::to_string(c.floor));
        EXPECT_EQ(popup->HaveNextStage, c.haveNext);
        EXPECT_EQ(popup->NextStage, 0);
        ASSERT_FALSE(popup->DictReward.empty());
        for (const auto& [id, gain] : popup->DictReward)
            EXPECT_EQ(document().inventory.items[id], before.at(id) + gain) << id;
        ASSERT_FALSE(quests.empty());
        EXPECT_EQ(quests.back().first, Server::Enum::QuestType::WinTowerBattle);
        if (c.answer == ResultAnswer::FightAgain) {
            const auto lobby = Last<LobbyBattleData>("s_lobbyBattle");
            EXPECT_EQ(lobby->StateBattle, BattleState::Tower);
            EXPECT_EQ(lobby->IdStage, boost::describe::enum_to_string(tower, ""));
            EXPECT_FALSE(lobby->IsNeedLoadMap);
            EXPECT_TRUE(lobby->IsRetry);
            EXPECT_EQ(Stack(),
                      (std::vector<std::string>{"s_tower", "s_lobbyBattle", "s_battleBoss", "s_lobbyBattle"}))
                << "the boss-battle screen stays beneath the lobby";
        } else {
            EXPECT_EQ(Stack(), (std::vector<std::string>{"s_tower", "s_lobbyBattle"}));
            EXPECT_FALSE(camera.back());
        }
        // The next case opens its screens on whatever is left, and its exact stack comparison
        // needs an empty start.
        CloseAll();
    }
    EXPECT_EQ(Reports("end.tower.battle"), 2u);
}

TEST_F(TowerEndTest, ALostFloorSendsNothingAndItsRetryGoesThroughTheLobby) {
    Tower(2, {"s_tower", "s_lobbyBattle", "s_battleBoss"});
    screens->answers = {ResultAnswer::FightAgain};
    FightTower(tower, false);
    // Tower opened the lobby once already; the second opening is the retry.
    ASSERT_TRUE(RunReal([&] { return screens->DataOf("s_lobbyBattle").size() == 2; }, "the lobby"));
    EXPECT_EQ(Reports("end.tower.battle"), 0u);
    const auto popup = Last<PopupResultData>("s_resultBattleBoss");
    EXPECT_FALSE(popup->IsPlayerWin);
    EXPECT_EQ(popup->Title, "Floor 2");
    EXPECT_FALSE(popup->HaveNextStage);
    EXPECT_TRUE(popup->DictReward.empty());
    EXPECT_TRUE(Last<LobbyBattleData>("s_lobbyBattle")->IsRetry);
    EXPECT_EQ(document().tower.towerInfos[key].floors, 2);
}

TEST_F(TowerEndTest, AResetOrARefusalGoesBackToTheTowerScreenClosingOnlyTheScreensAboveIt) {
    struct Case {
        const char* name;
        int64_t resetTime;
        int serverFloor;  // the floor the server holds when the fight is reported
        const char* box;
        int floorAfter;
    };
    // In the first case the reset puts the tower back to floor 1. In the second the server holds
    // floor 3 while the client reports floor 2, so the win is refused and the client keeps 2.
    const Case cases[] = {
        {"the towers were reset", 0, 2, "", 1},
        {"the floor is out of date", 9000000000000000, 3, "Floor 2 is not the floor to fight (3)", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No floor screen between the tower and the lobby: two closes after the battle screen would
        // close the tower screen as well.
        Tower(2, {"s_tower", "s_lobbyBattle", "s_battleBoss"}, c.resetTime);
        // Changed on the server without a new login, so the client goes on with the outdated floor
        // 2; logging in would remove the mismatch under test.
        if (c.serverFloor != 2)
            Set({{"tower.towerInfos." + key + ".floors", std::to_string(c.serverFloor)}}, false);
        camera.clear();
        FightTower(tower, true);
        bool boxSeen = false;
        if (*c.box) {
            EXPECT_EQ(PressBox(), c.box);
        }
        ASSERT_TRUE(RunReal(
            [&] {
                boxSeen = boxSeen || (!*c.box && BoxShown());
                return !camera.empty() && !camera.back();
            },
            "the tower screen"));
        EXPECT_FALSE(boxSeen) << "no empty box";
        EXPECT_EQ(Stack(), std::vector<std::string>{"s_tower"});
        EXPECT_EQ(document().tower.towerInfos[key].floors, c.floorAfter);
        if (c.resetTime == 0) {
            EXPECT_GT(document().tower.resetTime, NowMs())
                << "the server's tower state replaces the local one";
        }
        EXPECT_TRUE(screens->DataOf("s_resultBattleBoss").empty());
        CloseAll();
    }
}

}  // namespace
}  // namespace Brennic::Game::Logic
