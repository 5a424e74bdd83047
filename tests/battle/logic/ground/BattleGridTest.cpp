/*
 * Pins the geometry and the bookkeeping of the battle grid, seven columns by eight rows that slide
 * along z with a base position. World positions and cell indices are mapped both ways, and the
 * formation slots are derived from cell centres. The cells' Free and Using states are what path
 * search, cell claiming and the listing of available cells depend on, so those tests first mark
 * cells on a grid of their own and then compare cells or coordinates.
 */
#include "battle/logic/ground/BattleGrid.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace Brennic::Game::Logic {
namespace {

using Define::IdTeam;
using Cell = BattleGrid::Cell;
using CellState = BattleGrid::CellState;

void ExpectNear(const Engine::Vector3& actual, float x, float y, float z) {
    EXPECT_NEAR(actual.x, x, 1e-4f);
    EXPECT_NEAR(actual.y, y, 1e-4f);
    EXPECT_NEAR(actual.z, z, 1e-4f);
}

std::vector<std::pair<int, int>> Coordinates(const std::vector<Cell*>& path) {
    std::vector<std::pair<int, int>> out;
    for (const Cell* cell : path)
        out.emplace_back(cell->X, cell->Y);
    return out;
}

TEST(BattleGridTest, CellsAtBasePositionZero) {
    BattleGrid grid;
    // Position is a cell's low corner and the centre lies half a cell further. Cells measure 1.6
    // by 2.2, so the centre of (0, 0) is (-5.6 + 0.8, -8.8 + 1.1) = (-4.8, -7.7).
    ExpectNear(grid.GetCell(0, 0).Position, -5.6f, 0, -8.8f);
    ExpectNear(grid.GetCell(0, 0).CenterPosition, -4.8f, 0, -7.7f);
    ExpectNear(grid.GetCell(6, 7).CenterPosition, 4.8f, 0, 7.7f);
    for (int x = 0; x < BattleGrid::XCount; ++x)
        for (int y = 0; y < BattleGrid::YCount; ++y) {
            const Cell& cell = grid.GetCell(x, y);
            EXPECT_EQ(cell.X, x);
            EXPECT_EQ(cell.Y, y);
            EXPECT_EQ(cell.StateCell, CellState::Free);
            ExpectNear(cell.CenterPosition, -4.8f + 1.6f * x, 0, -7.7f + 2.2f * y);
        }
}

TEST(BattleGridTest, GetCellOfEveryCentreIsThatCellWhereverTheGridStands) {
    BattleGrid grid;
    for (float base : {0.0f, 60.0f, 15.0f, 1200.0f, -37.5f}) {
        grid.SetNewBasePosition(base);
        for (int x = 0; x < BattleGrid::XCount; ++x)
            for (int y = 0; y < BattleGrid::YCount; ++y) {
                const Cell& cell = grid.GetCell(x, y);
                // Float arguments pick the lookup by world position, int arguments the one by
                // index. Addresses are compared, so a copy of the right cell would not pass.
                EXPECT_EQ(&grid.GetCell(cell.CenterPosition.x, cell.CenterPosition.z), &cell)
                    << "base " << base << " cell " << x << "-" << y;
            }
    }
}

TEST(BattleGridTest, GetCellOutsideTheGridGivesTheNearestEdgeCell) {
    BattleGrid grid;
    grid.SetNewBasePosition(60);
    // Converting NaN or infinity to an integer is undefined in C++, so the lookup has to settle
    // them before it computes an index. NaN is expected at index 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        // With the base at 60 the grid spans x from -5.6 to 5.6 and z from 51.2 to 68.8. For z =
        // 59 the row is (59 - 51.2) / 2.2 = 3.5, hence 3. The far corner itself, (5.6, 68.8),
        // belongs to the last cell and not to one beyond it.
        float x, z;
        int column, row;
    } cases[] = {
        {-100, 59, 0, 3}, {100, 59, 6, 3},     {0, -1000, 3, 0},  {0, 1000, 3, 7},  {-6, 40, 0, 0},
        {6, 80, 6, 7},    {5.6f, 68.8f, 6, 7}, {inf, -inf, 6, 0}, {nan, nan, 0, 0}, {-5.61f, 51.1f, 0, 0},
    };
    for (const Case& c : cases) {
        const Cell& cell = grid.GetCell(c.x, c.z);
        EXPECT_EQ(cell.X, c.column) << c.x << ", " << c.z;
        EXPECT_EQ(cell.Y, c.row) << c.x << ", " << c.z;
    }
}

TEST(BattleGridTest, FormationSlotsFollowTheBase) {
    BattleGrid grid;
    grid.SetNewBasePosition(60);
    ExpectNear(grid.GetFormationPosition(IdTeam::Player, 3), 0, 0, 54.5f);
    ExpectNear(grid.GetFormationPosition(IdTeam::Enemy, 1), 1.6f, 0, 63.3f);
    // Slots 0 and 1 stand in the row nearer the other team, slots 2 to 4 in the row behind. The
    // enemy rows mirror the player's, 5 for 2 and 6 for 1, with the same columns. Player slot 3 is
    // cell (3, 1), so its z is 60 - 7.7 + 2.2 = 54.5.
    const int player[5][2] = {{2, 2}, {4, 2}, {1, 1}, {3, 1}, {5, 1}};
    const int enemy[5][2] = {{2, 5}, {4, 5}, {1, 6}, {3, 6}, {5, 6}};
    for (int slot = 0; slot < 5; ++slot) {
        ExpectNear(grid.GetFormationPosition(IdTeam::Player, slot),
                   grid.GetCell(player[slot][0], player[slot][1]).CenterPosition.x, 0,
                   grid.GetCell(player[slot][0], player[slot][1]).CenterPosition.z);
        ExpectNear(grid.GetFormationPosition(IdTeam::Enemy, slot),
                   grid.GetCell(enemy[slot][0], enemy[slot][1]).CenterPosition.x, 0,
                   grid.GetCell(enemy[slot][0], enemy[slot][1]).CenterPosition.z);
    }
    EXPECT_THROW((void)grid.GetFormationPosition(IdTeam::Player, 5), std::out_of_range);
    EXPECT_THROW((void)grid.GetFormationPosition(IdTeam::Enemy, -1), std::out_of_range);
}

TEST(BattleGridTest, FormationByKindTable) {
    BattleGrid grid;
    // Team and melee flag choose the row: 2 or 1 for the player, 5 or 6 for the enemy. The count
    // chooses the columns, symmetric around column 3, and for two fighters the flag matters again:
    // 1 and 5 for melee, 2 and 4 otherwise.
    struct Case {
        IdTeam team;
        bool melee;
        int count;
        int row;
        std::vector<int> columns;
    } cases[] = {
        {IdTeam::Player, true, 1, 2, {3}},          {IdTeam::Player, true, 2, 2, {1, 5}},
        {IdTeam::Player, false, 2, 1, {2, 4}},      {IdTeam::Player, false, 3, 1, {1, 3, 5}},
        {IdTeam::Player, true, 4, 2, {1, 2, 4, 5}}, {IdTeam::Player, false, 5, 1, {1, 2, 3, 4, 5}},
        {IdTeam::Enemy, true, 2, 5, {1, 5}},        {IdTeam::Enemy, false, 2, 6, {2, 4}},
        {IdTeam::Enemy, false, 1, 6, {3}},          {IdTeam::Enemy, true, 5, 5, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        const auto row = grid.GetFormationPosition(c.team, c.melee, c.count);
        ASSERT_EQ(row.size(), c.columns.size());
        for (size_t i = 0; i < row.size(); ++i) {
            const Cell& cell = grid.GetCell(c.columns[i], c.row);
            EXPECT_EQ(&grid.GetCell(row[i].x, row[i].z), &cell) << "count " << c.count << " entry " << i;
        }
    }
    EXPECT_TRUE(grid.GetFormationPosition(IdTeam::Player, true, 0).empty());
    EXPECT_TRUE(grid.GetFormationPosition(IdTeam::Player, true, -2).empty());
    // Six is one more than the table can place. The result still has an entry per fighter, but
    // they are zero vectors.
    const auto six = grid.GetFormationPosition(IdTeam::Player, false, 6);
    ASSERT_EQ(six.size(), 6u);
    for (const auto& v : six)
        ExpectNear(v, 0, 0, 0);
}

TEST(BattleGridTest, MovingTheGridKeepsCellStatesAndRemoveAllStateFreesThem) {
    BattleGrid grid;
    grid.SetCellState(grid.GetCell(2, 2), CellState::Using);
    grid.SetCellState(grid.GetCell(5, 6), CellState::Using);
    grid.SetNewBasePosition(120);
    EXPECT_EQ(grid.GetCell(2, 2).StateCell, CellState::Using);
    EXPECT_EQ(grid.GetCell(5, 6).StateCell, CellState::Using);
    ExpectNear(grid.GetCell(2, 2).CenterPosition, -1.6f, 0, 120 - 7.7f + 4.4f);
    EXPECT_FLOAT_EQ(grid.BasePosition(), 120);
    // StartPosition is the grid's low corner in the ground plane, so its y carries the world z:
    // 120 - 8.8 = 111.2.
    EXPECT_FLOAT_EQ(grid.StartPosition().y, 120 - 8.8f);
    grid.RemoveAllState();
    for (int x = 0; x < BattleGrid::XCount; ++x)
        for (int y = 0; y < BattleGrid::YCount; ++y)
            EXPECT_EQ(grid.GetCell(x, y).StateCell, CellState::Free);
}

// Marks the mover's cell, the target's cell and the listed cells Using, then finds the path.
std::vector<std::pair<int, int>> Path(std::pair<int, int> from, std::pair<int, int> to,
                                      std::vector<std::pair<int, int>> taken) {
    BattleGrid grid;
    // Both ends are taken as well, so the search has to let the mover leave its own cell and has
    // to aim beside the target instead of at it.
    taken.push_back(from);
    taken.push_back(to);
    for (auto [x, y] : taken)
        grid.SetCellState(grid.GetCell(x, y), CellState::Using);
    // The cell pointers refer into the local grid and end with it, so they are turned into numbers
    // before returning.
    return Coordinates(
        grid.FindPath(grid.GetCell(from.first, from.second), grid.GetCell(to.first, to.second)));
}

using Cells = std::vector<std::pair<int, int>>;

TEST(BattleGridTest, FindPathCases) {
    Engine::Log::Capture log;
    // Already next to the target: the mover's own cell is the nearest goal.
    EXPECT_EQ(Path({2, 2}, {3, 3}, {}), (Cells{{2, 2}}));
    // A straight walk up the road ends on the free cell next to the target nearest the mover.
    EXPECT_EQ(Path({3, 1}, {3, 6}, {}), (Cells{{3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}}));
    // Diagonal steps cost one.
    EXPECT_EQ(Path({0, 0}, {4, 4}, {}), (Cells{{0, 0}, {1, 1}, {2, 2}, {3, 3}}));
    // The capture gathers over the whole test, so the checks for absence must come before the wall
    // case, which does write the message.
    EXPECT_FALSE(log.Contains("no path found"));

    // The target boxed in by eight taken cells, the mover not next to it: no goal, no search.
    const Cells ring{{2, 4}, {2, 5}, {2, 6}, {3, 4}, {3, 6}, {4, 4}, {4, 5}, {4, 6}};
    EXPECT_TRUE(Path({3, 1}, {3, 5}, ring).empty());
    EXPECT_FALSE(log.Contains("no path found"));
    // Next to a boxed-in target the mover keeps its place.
    Cells ringWithMover = ring;
    ringWithMover.erase(ringWithMover.begin() + 3);  // (3, 4) is the mover's
    EXPECT_EQ(Path({3, 4}, {3, 5}, ringWithMover), (Cells{{3, 4}}));

    // A free goal behind a wall across the road: searched, not reached.
    const Cells wall{{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}};
    EXPECT_TRUE(Path({3, 1}, {3, 6}, wall).empty());
    EXPECT_TRUE(log.Contains("no path found"));
}

TEST(BattleGridTest, FindPathReplacesAnOpenTileOnlyByACheaperWayToIt) {
    // Comparing a held tile with the cost of the tile being expanded, instead of the neighbour's own,
    // replaces it by a dearer way and walks (1,0) -> (2,0) -> (2,1) -> ... one cell longer.
    EXPECT_EQ(Path({1, 0}, {6, 0}, {{3, 0}, {3, 1}}), (Cells{{1, 0}, {2, 1}, {3, 2}, {4, 1}, {5, 0}}));
    // The step from (3, 4) to (2, 5) passes between (2, 4) and (3, 5), both taken: corners do not
    // block a diagonal. The way also goes on from (1, 6) to (0, 6) although (1, 6) already touches
    // the target, so the walk ends at a chosen goal cell, not at the first one beside the target.
    EXPECT_EQ(Path({0, 1}, {0, 7},
                   {{0, 4}, {1, 4}, {2, 0}, {2, 4}, {3, 5}, {3, 6}, {4, 3}, {4, 4}, {5, 0}, {5, 1}, {6, 2}}),
              (Cells{{0, 1}, {1, 2}, {2, 3}, {3, 4}, {2, 5}, {1, 6}, {0, 6}}));
}

TEST(BattleGridTest, AFighterStoppedBetweenCellsNeverClaimsACellAnotherHolds) {
    BattleGrid grid;
    Cell& walkingInto = grid.GetCell(3, 3);  // the stopped fighter's cell
    Cell& otherHolds = grid.GetCell(3, 2);   // the cell under it, held by another walker
    grid.SetCellState(walkingInto, CellState::Using);
    grid.SetCellState(otherHolds, CellState::Using);
    const float x = otherHolds.CenterPosition.x;
    const float z = otherHolds.CenterPosition.z + 0.5f;
    EXPECT_EQ(&grid.ClaimCell(&walkingInto, x, z), &walkingInto);
    EXPECT_EQ(walkingInto.StateCell, CellState::Using);
    EXPECT_EQ(otherHolds.StateCell, CellState::Using);

    // A free cell underneath is claimed and the held one given up; a fighter holding the cell under
    // it keeps it.
    grid.SetCellState(otherHolds, CellState::Free);
    EXPECT_EQ(&grid.ClaimCell(&walkingInto, x, z), &otherHolds);
    EXPECT_EQ(walkingInto.StateCell, CellState::Free);
    EXPECT_EQ(otherHolds.StateCell, CellState::Using);
    // The cell underneath is Using because this fighter holds it, so it matters whose cell it is
    // and not just its state.
    EXPECT_EQ(&grid.ClaimCell(&otherHolds, x, z), &otherHolds);
    EXPECT_EQ(otherHolds.StateCell, CellState::Using);
    // Holding nothing, a fighter takes the cell under it.
    EXPECT_EQ(&grid.ClaimCell(nullptr, 100, 100), &grid.GetCell(6, 7));
    EXPECT_EQ(grid.GetCell(6, 7).StateCell, CellState::Using);
}

TEST(BattleGridTest, GetAvailableCellsIsClippedAndOrderedByColumnThenRow) {
    BattleGrid grid;
    grid.SetCellState(grid.GetCell(0, 1), CellState::Using);
    grid.SetCellState(grid.GetCell(1, 0), CellState::Using);
    // Range 1 around (0, 0) is clipped to four cells. (0, 1) is taken and drops out; (1, 0) is
    // taken too but stays, as it is the cell passed first, the asker's own.
    const Cells around = Coordinates(grid.GetAvailableCells(grid.GetCell(1, 0), grid.GetCell(0, 0), 1));
    EXPECT_EQ(around, (Cells{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(BattleGrid::GetKeyString(grid.GetCell(4, 7)), "4-7");
}

}  // namespace
}  // namespace Brennic::Game::Logic
