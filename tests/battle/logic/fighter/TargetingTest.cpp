/*
 * Checks how a fighter picks a target, walks or stands to reach it, and lets it go again. The
 * tests place fighters on the battle grid, set status flags and then advance the fight, either by
 * calling UpdateBattle on one fighter for exact single ticks or by Drive and RunFrames for whole
 * frames. Results are read from the fighter's state and target, from the grid's cells and from the
 * commands the view recorded. A fighter keeps its target until something resets or replaces it, so
 * tests that need a fresh search call ResetTarget(true) first.
 */
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::Logic {
namespace {

using Define::ActionCharacter;
using State = Character::CharacterState;

class TargetingTest : public Testing::SkirmishTest {
protected:
    // Puts a status of the given definition directly into the fighter's dictionary under the id,
    // without running the rest of the battle.
    template <class Definition>
    static void Give(Character& c, const char* id) {
        auto definition = std::make_shared<Definition>();
        definition->IdStatus = id;
        c.CharacterStatus().dictCurrentStatus.Add(id,
                                                  std::make_shared<Model::LogicBaseStatus>(definition, &c));
    }
    // Gives an empty string when there is no target, so a test can compare with "" instead of
    // handling null.
    std::string TargetId(Character& c) { return c.CurrentTarget() ? c.CurrentTarget()->Model.IdInGame : ""; }
};

TEST_F(TargetingTest, TheNearestCandidateIsTheTargetTiesGoingToTableOrder) {
    // The two flags differ: cantBeTarget takes a fighter out of the search altogether, while a
    // NonTargetable status only ranks it behind the others. An empty target means that the search
    // must fail.
    struct Case {
        const char* what;
        std::array<std::array<int, 2>, 3> cells;  // of the three enemies
        std::array<bool, 3> hidden;               // cantBeTarget
        std::array<bool, 3> nonTargetable;        // a NonTargetable status
        const char* target;
    };
    // Seen from the hero at (3, 1), cells (2, 4) and (4, 4) are mirror images, one column aside
    // and three rows on, hence the tie. Cell (3, 3) is two rows straight ahead and nearer than
    // both, and (6, 7) is the furthest.
    const Case cases[] = {
        {"a tie goes to the first in table order", {{{2, 4}, {4, 4}, {6, 7}}}, {}, {}, "Enemy_CB01_0"},
        {"whatever their cells", {{{4, 4}, {2, 4}, {6, 7}}}, {}, {}, "Enemy_CB01_0"},
        {"strictly nearer wins", {{{2, 4}, {3, 3}, {6, 7}}}, {}, {}, "Enemy_CB01_1"},
        {"a hidden fighter is skipped", {{{2, 4}, {3, 3}, {6, 7}}}, {false, true, false}, {}, "Enemy_CB01_0"},
        {"non-targetable ones come last",
         {{{2, 4}, {3, 3}, {6, 7}}},
         {},
         {true, true, false},
         "Enemy_CB01_2"},
        {"but are taken when nobody else can be",
         {{{2, 4}, {3, 3}, {6, 7}}},
         {},
         {true, true, true},
         "Enemy_CB01_1"},
        {"nobody at all", {{{2, 4}, {3, 3}, {6, 7}}}, {true, true, true}, {}, ""},
    };
    Place(hero(), 3, 1);
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) {
            Character& enemy = foe(i);
            // The enemies are shared by the cases, so a status left by the previous one must go
            // before the next is set up.
            enemy.CharacterStatus().ResetAll();
            Place(enemy, c.cells[i][0], c.cells[i][1]);
            enemy.CharacterComponentStatus().cantBeTarget = c.hidden[i] ? 1 : 0;
            if (c.nonTargetable[i])
                Give<Model::NonTargetableStatus>(enemy, "hidden");
        }
        // Without this the target found in the previous case would be kept and the new layout
        // never searched.
        hero().ResetTarget(true);
        EXPECT_EQ(hero().FindTarget(), *c.target != 0) << c.what;
        EXPECT_EQ(TargetId(hero()), c.target) << c.what;
    }
}

TEST_F(TargetingTest, ACharmedFighterTurnsOnItsOwnTeamUntilTheCharmEnds) {
    Place(hero(), 3, 1);
    Give<Model::CharmedStatus>(hero(), "charm");
    EXPECT_TRUE(hero().FindTarget());
    // The archer is the teammate; the charmed hero does not pick itself, although it stands at no
    // distance.
    EXPECT_EQ(TargetId(hero()), "Player_CH02");
    // A target is kept while the fighter has one; the end of the charm clears it.
    hero().CharacterStatus().ResetAll();
    EXPECT_EQ(TargetId(hero()), "Player_CH02");
    hero().ResetTarget(true);
    hero().FindTarget();
    EXPECT_EQ(TargetId(hero()), "Enemy_CB01_0");
}

TEST_F(TargetingTest, AMeleeFighterWalksCellByCellAtItsSpeedAndStopsNextToItsTarget) {
    Place(hero(), 3, 1);
    Place(foe(0), 3, 4);
    // Leaves foe 0 as the single candidate, so the path runs straight up column 3 and ends two
    // cells on, at (3, 3).
    foe(1).CharacterComponentStatus().cantBeTarget = 1;
    foe(2).CharacterComponentStatus().cantBeTarget = 1;
    archer().CharacterComponentStatus().cantAttack = 1;
    hero().CharacterStat().baseStat.SpeedRun = 5;
    BattleGrid& grid = core().GetBattleGrid();
    // The first driven frame counts as offset 0, so the offsets below are ticks since the walk was
    // planned.
    const int64_t start = world().time().frameCount + 1;
    Drive(40);
    RunFrames(32);

    // One tick plans, 14 ticks cover the 2.2 to the next centre at 5 x 1/30 a tick, one arrival tick
    // plans again; twice; then the stop at the target, with its id.
    const auto moves = Frames(ActionCharacter::MoveToPosition, "Player_CB01");
    // Each tick covers 5/30, about 0.167, so 13 ticks reach 2.17 and a 14th is needed for 2.2.
    // Offset 0 plans, 1 to 14 move, 15 arrives and plans, 16 to 29 move, 30 stops and 31 strikes.
    ASSERT_EQ(moves.size(), 28u);
    EXPECT_EQ(moves.front() - start, 1);
    EXPECT_EQ(moves[13] - start, 14);
    EXPECT_EQ(moves[14] - start, 16);
    EXPECT_EQ(moves.back() - start, 29);
    const auto stops = view().Of(ActionCharacter::StopMove, "Player_CB01");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].frame - start, 30);
    EXPECT_EQ(stops[0].other, "Enemy_CB01_0");
    EXPECT_EQ(Frames(ActionCharacter::NormalAttack, "Player_CB01").front() - start, 31);

    EXPECT_EQ(hero().CurrentCell, &grid.GetCell(3, 3));
    // Fourteen full steps would make 2.33, past the centre, so the last one must end on the centre
    // itself or the error would grow with each cell.
    EXPECT_EQ(hero().Model.Position, grid.GetCell(3, 3).CenterPosition);
    // Cells left behind must be released, or they would stay blocked for other fighters.
    EXPECT_EQ(grid.GetCell(3, 1).StateCell, BattleGrid::CellState::Free);
    EXPECT_EQ(grid.GetCell(3, 2).StateCell, BattleGrid::CellState::Free);
    EXPECT_EQ(grid.GetCell(3, 3).StateCell, BattleGrid::CellState::Using);
}

TEST_F(TargetingTest, ARangedFighterSpendsOneTickPlanningAndStrikesFromWhereItStands) {
    const Engine::Vector3 place = archer().Model.Position;
    // Ticking the archer by hand shows one state per call: planning, arrival without a step, then
    // the swing.
    archer().UpdateBattle();
    EXPECT_EQ(archer().CurrentState(), State::MoveToTarget);
    archer().UpdateBattle();
    EXPECT_EQ(archer().CurrentState(), State::WaitAttackCooldown);
    const auto stops = view().Of(ActionCharacter::StopMove, "Player_CH02");
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].other, "Enemy_CB01_1");  // the nearest, straight ahead
    archer().UpdateBattle();
    EXPECT_EQ(archer().CurrentState(), State::WaitActiveAttack);
    EXPECT_TRUE(view().Of(ActionCharacter::MoveToPosition).empty());
    EXPECT_EQ(archer().Model.Position, place);
}

TEST_F(TargetingTest, ARootedMeleeFighterStrikesOnlyAnEnemyNextToIt) {
    Place(hero(), 3, 1);
    hero().CharacterComponentStatus().cantMove = 1;
    for (int i = 0; i < 3; ++i)
        hero().UpdateBattle();
    // A rooted melee fighter takes no target it cannot reach, so it stays idle and sends the view
    // nothing.
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_TRUE(view().commands.empty());

    // Cell (4, 2) touches (3, 1) only at a corner, and that counts as next to it. The hero skips
    // the walking state and goes straight to waiting for its attack.
    Place(foe(2), 4, 2);
    hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentState(), State::WaitAttackCooldown);
    EXPECT_EQ(TargetId(hero()), "Enemy_CB01_2");

    // Barred from attacking as well, it waits.
    hero().ResetTarget(true);
    hero().CharacterComponentStatus().cantAttack = 1;
    hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_EQ(TargetId(hero()), "");

    // A rooted ranged fighter strikes from anywhere (its one planning tick is cut short by the root).
    archer().CharacterComponentStatus().cantMove = 1;
    // One tick more than the three an unrooted archer needs to begin its swing.
    for (int i = 0; i < 4; ++i)
        archer().UpdateBattle();
    EXPECT_EQ(view().Of(ActionCharacter::NormalAttack, "Player_CH02").size(), 1u);
}

TEST_F(TargetingTest, AWalkerRootedBetweenCellsStopsAndThenClaimsTheCellUnderIt) {
    Place(hero(), 3, 1);
    Place(foe(0), 3, 5);
    BattleGrid& grid = core().GetBattleGrid();
    // One tick plans and five move, which is not enough to reach the next centre.
    for (int i = 0; i < 6; ++i)
        hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentState(), State::MoveToTarget);
    // The cell ahead is claimed when the step is planned, not on arrival, so CurrentCell runs
    // ahead of the position during a walk.
    EXPECT_EQ(hero().CurrentCell, &grid.GetCell(3, 2));  // the cell it walks into

    hero().CharacterComponentStatus().cantMove = 1;
    view().Clear();
    hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentState(), State::None);
    ASSERT_EQ(view().Of(ActionCharacter::StopMove).size(), 1u);
    EXPECT_EQ(view().Of(ActionCharacter::StopMove)[0].other, "");
    // The stop and the claim take separate ticks. The hero is still nearer to (3, 1), so it takes
    // that cell back and gives up (3, 2), which it had claimed but never reached.
    hero().UpdateBattle();
    EXPECT_EQ(hero().CurrentCell, &grid.GetCell(3, 1));
    EXPECT_EQ(grid.GetCell(3, 1).StateCell, BattleGrid::CellState::Using);
    EXPECT_EQ(grid.GetCell(3, 2).StateCell, BattleGrid::CellState::Free);
}

TEST_F(TargetingTest, ForcedChangesOfTarget) {
    Place(hero(), 3, 3);
    Place(foe(0), 3, 4);
    Place(foe(1), 2, 4);
    hero().UpdateBattle();  // finds foe 0 next to it: a walk of no cell
    hero().UpdateBattle();  // arrives at once
    hero().UpdateBattle();  // the swing begins
    ASSERT_EQ(hero().CurrentState(), State::WaitActiveAttack);
    view().Clear();

    // The same target during a swing changes nothing.
    hero().ChangeTarget(foe(0));
    EXPECT_EQ(hero().CurrentState(), State::WaitActiveAttack);
    EXPECT_TRUE(view().commands.empty());
    // Another one breaks the swing off.
    hero().ChangeTarget(foe(1));
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_EQ(TargetId(hero()), "Enemy_CB01_1");
    // The exact list also proves that no StopMove is sent, since the hero was swinging and not
    // walking.
    EXPECT_EQ(view().KindsFor("Player_CB01"), (std::vector<std::string>{"StopAttack:Player_CB01"}));

    // A taunt draws the whole team and its end keeps the taunter as the target.
    core().ChangeTargetAllTeamToCharId(Define::IdTeam::Player, foe(2));
    EXPECT_EQ(TargetId(hero()), "Enemy_CB01_2");
    EXPECT_EQ(TargetId(archer()), "Enemy_CB01_2");
    hero().UpdateBattle();
    ASSERT_EQ(hero().CurrentState(), State::MoveToTarget);
    view().Clear();
    // With false the target survives and only the current action is dropped, so the walk ends with
    // a StopMove; with true, as below, the target goes too.
    core().ResetTargetAllTeam(Define::IdTeam::Player, false);
    EXPECT_EQ(hero().CurrentState(), State::None);
    EXPECT_EQ(TargetId(hero()), "Enemy_CB01_2");
    EXPECT_EQ(view().Of(ActionCharacter::StopMove, "Player_CB01").size(), 1u);
    // The end of a charm clears it.
    hero().ResetTarget(true);
    EXPECT_EQ(TargetId(hero()), "");
}

}  // namespace
}  // namespace Brennic::Game::Logic
