/*
 * Drives the change from one battle to the next and checks what the view is told: walks, cancels,
 * cinematics, environments and who is hidden. Most tests start the idle fight, request another
 * battle, step frames by hand and then run to the hand-over. The hold flags of the recording view
 * keep a walk or a map load open, so a request can be made to arrive at a chosen moment. A hold
 * has to be lifted before the hand-over, because the next battle needs the same step to finish.
 */
#include <string>
#include <vector>

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/director/HeadlessFight.h"
#include "tests/battle/logic/director/DirectorFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::BattleState;
using Define::IdTeam;

class TransitionTest : public Testing::DirectorTest {};

// The walk before every fight: the logic puts each fighter on its place at once, the view walks it
// there from where the mode says.
TEST_F(TransitionTest, TheWalkOntoTheGridByMode) {
    // Distances are along z. In Dungeon an enemy starts 10 ahead of its place and a player 15
    // behind its slot, so the two sides walk towards each other.
    struct Case {
        BattleState mode;
        float enemyWalk;   // enemies come from this far ahead of their places
        float playerWalk;  // players from this far behind their slots
        bool isBossBattle;
    };
    const Engine::Vector3 forward = Engine::Vector3::forward;
    for (const Case& c :
         {Case{BattleState::IdleLoop, 60, 60, false}, Case{BattleState::BossLoop, 10, 10, true},
          Case{BattleState::Dungeon, 10, 15, true}, Case{BattleState::Tower, 15, 15, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        Testing::RecordingView recorded;
        HeadlessFight fight(Testing::SampleConfig(), Testing::SampleSkills(), Testing::SamplePlayer(),
                            &recorded);
        HeadlessFight::Setup setup;
        setup.mode = c.mode;
        setup.formation = {"main00", "card-CB01", "card-CH02"};
        setup.dungeonBossId = "DB01";
        // Only the walk before the fight is examined, so a single frame is a sufficient limit.
        setup.maxFrames = 1;
        fight.Run(setup);
        // The walk may not be recorded yet when Run returns, so frames are stepped until it is, 60
        // at most.
        RunUntil([&] { return !recorded.walks.empty(); }, 60, "the walk");
        const Testing::RecordedWalk& walk = recorded.walks.front();
        EXPECT_EQ(walk.isBossBattle, c.isBossBattle);
        BattleGrid& grid = fight.Director().GetBattleGrid();
        int players = 0;
        for (const auto& action : walk.actions) {
            Character* fighter = fight.Director().FindCharacter(action.CharacterActionId);
            ASSERT_NE(fighter, nullptr) << action.CharacterActionId;
            if (fighter->Model.TeamId == IdTeam::Enemy) {
                EXPECT_EQ(action.FromBase, action.ToTarget + forward * c.enemyWalk)
                    << action.CharacterActionId;
            } else {
                ++players;
                EXPECT_EQ(action.ToTarget,
                          grid.GetFormationPosition(IdTeam::Player, fighter->Model.SlotIndex));
                // The start is found by subtracting floats, so the distance is compared with a
                // small tolerance.
                EXPECT_NEAR(action.ToTarget.z - action.FromBase.z, c.playerWalk, 1e-3f)
                    << action.CharacterActionId;
            }
            // The cell is already taken while the view is still walking the fighter, because the
            // logic does not wait for the walk to place it.
            ASSERT_NE(fighter->CurrentCell, nullptr);
            EXPECT_EQ(fighter->CurrentCell->StateCell, BattleGrid::CellState::Using);
        }
        // Matches the three formation entries and proves that the player branch above really ran.
        EXPECT_EQ(players, 3);
        // The fight is fought where the walk ends.
        EXPECT_EQ(walk.nextBattleBase, fight.Director().CurrentBattlePosition());
    }
}

TEST_F(TransitionTest, ACancelDuringTheWalkCancelsTheViewsWalkAndTheFightNeverTicks) {
    view().holdWalk = true;
    Start();
    ASSERT_EQ(view().walks.size(), 1u);
    // The request arrives while the held walk is still open, so the logic has to cancel that walk
    // before it can go on.
    auto boss = core().RequestBossBattleAsync(false);
    RunFrames(1);
    EXPECT_EQ(view().cancels, 1);
    // The idle wave never ticked: no closing steps, no outcome.
    EXPECT_TRUE(outcomes.empty());
    // The boss battle has a walk of its own, which would stay open too if the hold were kept.
    view().holdWalk = false;
    RunToHandOver();
    EXPECT_TRUE(boss.IsCompleted() && boss.Result());
}

TEST_F(TransitionTest, AWalkThatHasEndedIsNotCancelledAgain) {
    // This view's cancel waits for a walk: asked after the walk, it would never complete.
    view().holdWalk = true;
    view().cancelWaitsForWalk = true;
    Start();
    view().ReleaseWalk();
    // The walk has been released by now, so the request has nothing to cancel. A cancel sent
    // anyway would block on this view, and the hand-over would not be reached.
    auto boss = core().RequestBossBattleAsync(false);
    view().holdWalk = false;
    RunToHandOver();
    EXPECT_EQ(view().cancels, 0);
    EXPECT_TRUE(boss.IsCompleted() && boss.Result());
}

TEST_F(TransitionTest, TheEntranceKeepsTheLoadingIndicatorUpForHalfASecond) {
    // Half a second is 15 frames of 1/30 s and runs alongside the map load, so the longer of the
    // two decides. A load of 6 frames still takes 15, while one of 18 takes 19, the cinematic
    // following a frame after the release.
    struct Case {
        int heldFrames;  // the map load before the entrance
        int framesFromRequest;
    };
    Start();
    for (const Case& c : {Case{6, 15}, Case{18, 19}}) {
        SCOPED_TRACE(c.heldFrames);
        // The wait below ends at the first recorded cinematic, so the one from the previous pass
        // has to go.
        view().cinematics.clear();
        view().holdEnvironment = true;
        const int64_t requested = world().time().frameCount;
        auto boss = core().RequestBossBattleAsync(true);
        RunFrames(c.heldFrames);
        view().holdEnvironment = false;
        view().ReleaseEnvironment();
        RunUntil([&] { return !view().cinematics.empty(); }, 60, "the entrance cinematic");
        EXPECT_NEAR(static_cast<double>(world().time().frameCount - requested), c.framesFromRequest, 1.0);
        RunToHandOver();
    }
}

TEST_F(TransitionTest, TheBossEntranceLeavesTheFallenOutOfItsCinematicButHidesAndResetsEveryone) {
    Start();
    auto& screens = Screens("s_lobbyBattle");
    auto boss = core().RequestBossBattleAsync(false);
    RunFrames(1);
    // The fighter falls after the request but before the entrance, which is the moment when the
    // cinematic's list and the hide list come to differ.
    At("Player_CH02").UpdateCharacterDie();
    // Read before the entrance, which moves the battle position 10 further along z.
    const float base = core().CurrentBattlePosition().z;
    screens.CurrentSceneView = "s_battleBoss";
    RunUntil([&] { return !view().cinematics.empty(); }, 60, "the entrance cinematic");
    EXPECT_EQ(view().cinematics.front(),
              "Player_main00,Player_CB01|Enemy_EB01_0,Enemy_CB01_1,Enemy_CH02_2|0");
    EXPECT_EQ(view().shows.back(),
              "hide:Player_main00,Player_CB01,Player_CH02,Enemy_EB01_0,Enemy_CB01_1,Enemy_CH02_2");
    // The fallen fighter is alive again although the cinematic left it out, so the reset covers
    // the whole team.
    EXPECT_FALSE(At("Player_CH02").IsDied());
    EXPECT_FLOAT_EQ(core().CurrentBattlePosition().z, base + 10.0f);
}

TEST_F(TransitionTest, TheTowerEntranceSpawnsBothTeamsAndTheDungeonsStaysWhereItIs) {
    player.tower.towerInfos["human"] = {2, {"card-CB01", "card-CH02"}};
    player.dungeon.formations["DB01"] = {"card-CB01"};
    Start();
    auto tower = core().RequestTowerBattle(Define::TowerType::Human);
    RunToHandOver();
    ASSERT_FALSE(view().cinematics.empty());
    const std::string entrance = view().cinematics.back();
    // A match at position 0 means the text starts this way. The enemies follow the players after a
    // comma, in the same group, whereas the dungeon entrance below separates the teams with a bar.
    EXPECT_EQ(entrance.rfind("Player_CB01,Player_CH02,Enemy_", 0), 0u) << entrance;
    EXPECT_EQ(view().environments.back(), -2);
    EXPECT_FLOAT_EQ(view().walks.back().nextBattleBase.z, 15.0f);

    auto dungeon = core().RequestDungeonBattle("DB01");
    RunToHandOver();
    EXPECT_EQ(view().cinematics.back(), "Player_CB01|Enemy_DB01|1");
    EXPECT_EQ(view().environments.back(), -5);
    // The same 15 as after the tower: the dungeon is fought where the previous battle stood.
    EXPECT_FLOAT_EQ(view().walks.back().nextBattleBase.z, 15.0f);
}

}  // namespace
}  // namespace Brennic::Game::Logic
