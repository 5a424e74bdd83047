#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "model/skills/SkillDefine.h"
#include "platform/core/BlockPool.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Brennic::Game::Logic {

// The 7 by 8 grid laid over the stretch of road a fight takes place on: the formation slots of both
// teams, which cells are taken, the cell under a world position and the walk of a melee fighter to
// its target. x runs across the road, z along it; the grid is centred on x = 0 and on its base
// position along z. The director owns one grid for its whole life and moves it with the fight.
// Main thread only.
class BattleGrid {
public:
    static constexpr int XCount = 7;
    static constexpr int YCount = 8;
    static constexpr float CellWidth = 1.6f;
    static constexpr float CellHeight = 2.2f;

    // Only Free and Using are set by the battle; path finding treats every other state as taken.
    enum class CellState { Free = 0, Target = 1, Using = 2, Test = 3 };

    // One grid position; made with the grid and never replaced, so a pointer to it stays valid as
    // long as the grid.
    class Cell {
    public:
        // The near-left corner (left edge, near edge, y 0).
        Engine::Vector3 Position;
        Engine::Vector3 CenterPosition;
        CellState StateCell = CellState::Free;
        int X = 0;
        int Y = 0;

        void SetPosition(float x, float z);
    };

    // A node of one path search; lives only inside FindPath.
    class Tile {
    public:
        int Cost = 0;
        int Distance = 0;
        Cell* RefCell = nullptr;
        Tile* ParentTile = nullptr;

        int TotalCost() const { return Cost + Distance; }
        // Manhattan distance to `target`, although diagonal steps are allowed and cost 1.
        void SetDistance(const Cell& target);
    };

    BattleGrid();
    ~BattleGrid();
    BattleGrid(const BattleGrid&) = delete;
    BattleGrid& operator=(const BattleGrid&) = delete;

    // Moves the grid along the road so that its middle lies at z = `newBasePosition`; cell states
    // are kept.
    void SetNewBasePosition(float newBasePosition);
    float BasePosition() const { return basePosition; }
    Engine::Vector2 StartPosition() const { return startPosition; }

    // The centre of the cell of formation slot `slotIndex` of the player team (Player) or of the
    // enemy team (any other team). A slot outside 0..4 throws std::out_of_range.
    Engine::Vector3 GetFormationPosition(Define::IdTeam idTeam, int slotIndex) const;
    // The places of `typeCount` fighters of one kind lined up in the team's melee or ranged row:
    // empty for a count of 0 or less, that many zero vectors above 5.
    std::vector<Engine::Vector3> GetFormationPosition(Define::IdTeam idTeam, bool isMelee,
                                                      int typeCount) const;

    // The cell containing the world position. A position outside the grid (or not a number) gives the
    // nearest cell on its edge.
    Cell& GetCell(float posX, float posZ);
    // The cell of column `x` (0..6) and row `y` (0..7); outside them an invariant failure.
    Cell& GetCell(int x, int y);
    const Cell& GetCell(int x, int y) const;

    void SetCellState(Cell& cell, CellState stateCell) { cell.StateCell = stateCell; }
    // The cell a fighter claims when it stops at a world position while holding `held` (null when it
    // holds none): the cell underneath, unless another fighter holds that one (it is not Free and not
    // `held`), in which case the fighter keeps `held`, so that no cell is ever held by two fighters
    // and later freed under one of them. The cell given up is marked Free, the one returned Using.
    Cell& ClaimCell(Cell* held, float posX, float posZ);
    // Every cell Free.
    void RemoveAllState();

    // The walk of a melee fighter on `cellBegin` towards a target on `cellEnd`: `cellBegin` first, the
    // goal (the free cell next to the target, or the target's own, nearest to the mover) last; [cellBegin]
    // when the mover already stands on a goal; empty, with the log line "no path found", when no path
    // exists, and empty without a line when the target has no free cell around it.
    std::vector<Cell*> FindPath(Cell& cellBegin, Cell& cellEnd);
    // A walk as a fighter keeps it, in the engine's block pool (fighters come new with each wave).
    using Path = std::vector<Cell*, Engine::PoolAllocator<Cell*>>;
    // The same walk written into `result` (emptied first), so that a caller keeping its list
    // allocates nothing once the list has grown.
    void FindPath(Cell& cellBegin, Cell& cellEnd, Path& result);
    // The cells within `extra` columns and rows of `cellDetect` (clipped to the grid), column by column
    // and row by row, kept when Free or when they are `cellBegin`.
    std::vector<Cell*> GetAvailableCells(const Cell& cellBegin, const Cell& cellDetect, int extra);

    // "{X}-{Y}": the key of a cell in the search tables.
    static std::string GetKeyString(const Cell& cell);

private:
    struct Search;
    class OpenList;

    void AvailableCells(const Cell& cellBegin, const Cell& cellDetect, int extra, std::vector<Cell*>& out);

    std::array<std::array<Cell, YCount>, XCount> cells;
    float basePosition = 0;
    Engine::Vector2 startPosition;
    // (X, Y) of formation slots 0..4.
    static constexpr std::array<std::array<int, 2>, 5> arrCellPlayer{
        {{2, 2}, {4, 2}, {1, 1}, {3, 1}, {5, 1}}};
    static constexpr std::array<std::array<int, 2>, 5> arrCellEnemy{{{2, 5}, {4, 5}, {1, 6}, {3, 6}, {5, 6}}};
    std::unique_ptr<Search> search_;
};

}  // namespace Brennic::Game::Logic
