/*
 * Lays the fight's grid over the road, hands out its cells and finds walks across it. The cells
 * are numbered once and only their positions shift with the base, so pointers and states survive a
 * move. World positions turn into cells through the start corner, which has to match the current
 * base. FindPath first picks a goal cell by the target, then runs an A*-style search over free
 * cells in scratch memory kept by the grid, so one grid runs one search at a time.
 */
#include "battle/logic/ground/BattleGrid.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Logic {

namespace {

// Half the grid's extents: 7 columns of 1.6 span 11.2, hence -5.6, and 8 rows of 2.2 span 17.6,
// hence 8.8. A change of cell size or count must be carried over here.
constexpr float kStartX = -5.6f;
constexpr float kHalfDepth = 8.8f;

// Melee and ranged rows of each team, and the columns of a row of n fighters of one kind.
int FormationRow(Define::IdTeam team, bool isMelee) {
    if (team == Define::IdTeam::Player)
        return isMelee ? 2 : 1;
    return isMelee ? 5 : 6;
}

std::vector<int> FormationColumns(bool isMelee, int count) {
    switch (count) {
        case 1:
            return {3};
        case 2:
            return isMelee ? std::vector<int>{1, 5} : std::vector<int>{2, 4};
        case 3:
            return {1, 3, 5};
        case 4:
            return {1, 2, 4, 5};
        case 5:
            return {1, 2, 3, 4, 5};
        default:
            return {};
    }
}

// Numbers the cells 0 to 55, so that each has its own entry in the search's arrays: (3, 2) gives 3
// x 8 + 2 = 26.
int CellIndex(const BattleGrid::Cell& cell) {
    return cell.X * BattleGrid::YCount + cell.Y;
}

// Scratch state of one path search; the grid keeps one so that a search allocates nothing once warm.
// Every expansion adds at most eight tiles (the expanded cell itself is closed), so the pool never
// has to grow past this.
constexpr size_t kTilePoolSize = 1 + 8 * BattleGrid::XCount * BattleGrid::YCount;
constexpr size_t kCellCount = BattleGrid::XCount * BattleGrid::YCount;

}  // namespace

// The open tiles of a search, one per cell, walked in the order of their slots: a new entry takes the
// slot freed last, otherwise a new one at the end (the fighter table's order, which decides between
// tiles of equal cost). Fixed arrays: a cell has at most one open tile, so no more slots than cells
// are ever in use.
class BattleGrid::OpenList {
public:
    bool Empty() const { return count == 0; }
    void Clear() {
        // Old pointers may stay in the slots: Cheapest reads only below slotCount, and Add fills a
        // slot before that count covers it.
        slotCount = 0;
        freeHead = -1;
        count = 0;
        slotOf.fill(-1);
    }
    // Gives the slot rather than the tile, so that FindPath can swap in a cheaper tile without
    // changing its place in the order.
    Tile** Find(int key) { return slotOf[key] >= 0 ? &slots[slotOf[key]] : nullptr; }
    void Add(int key, Tile* tile) {
        int slot;
        if (freeHead >= 0) {
            slot = freeHead;
            freeHead = nextFree[slot];
        } else {
            slot = static_cast<int>(slotCount++);
        }
        slots[slot] = tile;
        slotOf[key] = slot;
        ++count;
    }
    // The key must be open, since its slot number is used as an index unchecked. The emptied slot
    // heads the free list.
    void Remove(int key) {
        const int slot = slotOf[key];
        slots[slot] = nullptr;
        slotOf[key] = -1;
        nextFree[slot] = freeHead;
        freeHead = slot;
        --count;
    }
    // The first open tile of least total cost, in slot order.
    Tile* Cheapest() const {
        Tile* best = nullptr;
        for (size_t i = 0; i < slotCount; ++i)
            if (slots[i] && (!best || slots[i]->TotalCost() < best->TotalCost()))
                best = slots[i];
        return best;
    }

private:
    std::array<Tile*, kCellCount> slots{};
    std::array<int, kCellCount> nextFree{};
    std::array<int, kCellCount> slotOf{};
    size_t slotCount = 0;
    int freeHead = -1;
    size_t count = 0;
};

struct BattleGrid::Search {
    std::vector<Tile> tiles;
    OpenList open;
    // The goal candidates of the search under way.
    std::vector<Cell*> candidates;

    Search() {
        // Open slots and ParentTile hold raw pointers into this vector, so it must never
        // reallocate while a search runs; clearing it between searches keeps the capacity.
        tiles.reserve(kTilePoolSize);
        candidates.reserve(9);
        open.Clear();
    }
    Tile& NewTile() {
        ENGINE_ASSERT(tiles.size() < kTilePoolSize, "path search tile pool exhausted");
        return tiles.emplace_back();
    }
};

void BattleGrid::Cell::SetPosition(float x, float z) {
    Position = Engine::Vector3(x, 0, z);
    CenterPosition = Engine::Vector3(x + 0.8f, 0, z + 1.1f);
}

void BattleGrid::Tile::SetDistance(const Cell& target) {
    Distance = Engine::Mathf::Abs(target.X - RefCell->X) + Engine::Mathf::Abs(target.Y - RefCell->Y);
}

BattleGrid::BattleGrid() : search_(std::make_unique<Search>()) {
    for (int x = 0; x < XCount; ++x)
        for (int y = 0; y < YCount; ++y) {
            cells[x][y].X = x;
            cells[x][y].Y = y;
        }
    SetNewBasePosition(0);
}

// Defined here because destroying the unique_ptr needs the complete Search type.
BattleGrid::~BattleGrid() = default;

void BattleGrid::SetNewBasePosition(float newBasePosition) {
    basePosition = newBasePosition;
    const float startZ = newBasePosition - kHalfDepth;
    startPosition = Engine::Vector2(kStartX, startZ);
    // With a base of 0, cell (3, 2) gets its corner at x = -5.6 + 4.8 = -0.8 and z = -8.8 + 4.4 =
    // -4.4, and its centre at x = 0, z = -3.3.
    for (int x = 0; x < XCount; ++x)
        for (int y = 0; y < YCount; ++y)
            cells[x][y].SetPosition(kStartX + CellWidth * static_cast<float>(x),
                                    startZ + CellHeight * static_cast<float>(y));
}

Engine::Vector3 BattleGrid::GetFormationPosition(Define::IdTeam idTeam, int slotIndex) const {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(arrCellPlayer.size()))
        throw std::out_of_range("formation slot " + std::to_string(slotIndex) + " is not one of 0 to 4");
    const auto& slot = idTeam == Define::IdTeam::Player ? arrCellPlayer[slotIndex] : arrCellEnemy[slotIndex];
    return cells[slot[0]][slot[1]].CenterPosition;
}

std::vector<Engine::Vector3> BattleGrid::GetFormationPosition(Define::IdTeam idTeam, bool isMelee,
                                                              int typeCount) const {
    if (typeCount <= 0)
        return {};
    // No line-up exists beyond five, yet the result still has one entry per fighter.
    if (typeCount > 5)
        return std::vector<Engine::Vector3>(static_cast<size_t>(typeCount));
    const int row = FormationRow(idTeam, isMelee);
    std::vector<Engine::Vector3> out;
    for (int column : FormationColumns(isMelee, typeCount))
        out.push_back(cells[column][row].CenterPosition);
    return out;
}

BattleGrid::Cell& BattleGrid::GetCell(float posX, float posZ) {
    // The y of startPosition is a z. With the base at 0, the point x = 0, z = 1 gives 5.6 / 1.6 =
    // 3.5, so column 3, and 9.8 / 2.2 = 4.45, so row 4.
    const int x = Engine::Mathf::FloorToInt((posX - startPosition.x) / CellWidth);
    const int y = Engine::Mathf::FloorToInt((posZ - startPosition.y) / CellHeight);
    return cells[Engine::Mathf::Clamp(x, 0, XCount - 1)][Engine::Mathf::Clamp(y, 0, YCount - 1)];
}

BattleGrid::Cell& BattleGrid::ClaimCell(Cell* held, float posX, float posZ) {
    Cell& under = GetCell(posX, posZ);
    // Without a held cell there is nothing to fall back on, and the cell underneath is taken
    // whatever its state.
    if (held && &under != held && under.StateCell != CellState::Free) {
        held->StateCell = CellState::Using;
        return *held;
    }
    // Freeing comes before claiming because both may be the same cell, which must end up Using.
    if (held)
        held->StateCell = CellState::Free;
    under.StateCell = CellState::Using;
    return under;
}

BattleGrid::Cell& BattleGrid::GetCell(int x, int y) {
    ENGINE_ASSERT(x >= 0 && x < XCount && y >= 0 && y < YCount, "grid cell outside the grid");
    return cells[x][y];
}

const BattleGrid::Cell& BattleGrid::GetCell(int x, int y) const {
    ENGINE_ASSERT(x >= 0 && x < XCount && y >= 0 && y < YCount, "grid cell outside the grid");
    return cells[x][y];
}

void BattleGrid::RemoveAllState() {
    for (auto& column : cells)
        for (Cell& cell : column)
            cell.StateCell = CellState::Free;
}

std::vector<BattleGrid::Cell*> BattleGrid::GetAvailableCells(const Cell& cellBegin, const Cell& cellDetect,
                                                             int extra) {
    std::vector<Cell*> out;
    AvailableCells(cellBegin, cellDetect, extra, out);
    return out;
}

void BattleGrid::AvailableCells(const Cell& cellBegin, const Cell& cellDetect, int extra,
                                std::vector<Cell*>& out) {
    out.clear();
    const int x0 = Engine::Mathf::Max(cellDetect.X - extra, 0);
    const int x1 = Engine::Mathf::Min(cellDetect.X + extra, XCount - 1);
    const int y0 = Engine::Mathf::Max(cellDetect.Y - extra, 0);
    const int y1 = Engine::Mathf::Min(cellDetect.Y + extra, YCount - 1);
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) {
            // The mover's own cell is normally Using, so it needs the exception to count as a
            // place to stop.
            Cell& cell = cells[x][y];
            if (&cell == &cellBegin || cell.StateCell == CellState::Free)
                out.push_back(&cell);
        }
}

std::vector<BattleGrid::Cell*> BattleGrid::FindPath(Cell& cellBegin, Cell& cellEnd) {
    Path result;
    FindPath(cellBegin, cellEnd, result);
    return {result.begin(), result.end()};
}

void BattleGrid::FindPath(Cell& cellBegin, Cell& cellEnd, Path& result) {
    result.clear();
    Search& search = *search_;
    AvailableCells(cellBegin, cellEnd, 1, search.candidates);
    Cell* goal = nullptr;
    float best = 0;
    // Distances are squared world units, so one column away counts 2.56 and one row 4.84. On a tie
    // the earlier candidate stays.
    for (Cell* candidate : search.candidates) {
        const float d = (candidate->CenterPosition - cellBegin.CenterPosition).sqrMagnitude();
        if (!goal || d < best) {
            goal = candidate;
            best = d;
        }
    }
    if (!goal)
        return;
    // The mover's own cell has distance 0, so it wins whenever it is a candidate and no search is
    // needed.
    if (goal == &cellBegin) {
        result.push_back(&cellBegin);
        return;
    }

    search.tiles.clear();
    search.open.Clear();
    std::array<bool, XCount * YCount> closed{};

    // The start has no parent, which is what ends the walk back from the goal.
    Tile& start = search.NewTile();
    start.RefCell = &cellBegin;
    search.open.Add(CellIndex(cellBegin), &start);

    while (!search.open.Empty()) {
        Tile* current = search.open.Cheapest();
        if (current->RefCell == goal) {
            for (Tile* t = current; t; t = t->ParentTile)
                result.push_back(t->RefCell);
            std::reverse(result.begin(), result.end());
            return;
        }
        closed[CellIndex(*current->RefCell)] = true;
        // Only the slot is given up; the tile stays in the pool, because its neighbours point to
        // it as their parent.
        search.open.Remove(CellIndex(*current->RefCell));

        // The free cells of the 3 x 3 block around the current tile, column by column.
        const Cell& at = *current->RefCell;
        for (int x = Engine::Mathf::Max(at.X - 1, 0); x <= Engine::Mathf::Min(at.X + 1, XCount - 1); ++x)
            for (int y = Engine::Mathf::Max(at.Y - 1, 0); y <= Engine::Mathf::Min(at.Y + 1, YCount - 1);
                 ++y) {
                Cell& cell = cells[x][y];
                // The goal passes this test, since a goal on the mover's own cell has already
                // returned. Corners are not looked at, so a diagonal step may pass between two
                // taken cells.
                if (cell.StateCell != CellState::Free)
                    continue;
                const int key = CellIndex(cell);
                if (closed[key])
                    continue;
                // A step costs 1 in any direction. From (3, 1) to a goal at (3, 4), cell (3, 2)
                // totals 1 + 2 = 3 and cell (2, 2) totals 1 + 3 = 4, so (3, 2) is expanded first.
                Tile neighbour;
                neighbour.RefCell = &cell;
                neighbour.Cost = current->Cost + 1;
                neighbour.ParentTile = current;
                neighbour.SetDistance(*goal);
                if (Tile** held = search.open.Find(key)) {
                    // An open tile is replaced, in its place, only by a cheaper way to the same cell.
                    if ((*held)->TotalCost() > neighbour.TotalCost()) {
                        // Both tiles have the same distance to the goal, so Cost alone decided.
                        // The replaced tile stays unused in the pool.
                        Tile& added = search.NewTile();
                        added = neighbour;
                        *held = &added;
                    }
                    continue;
                }
                Tile& added = search.NewTile();
                added = neighbour;
                search.open.Add(key, &added);
            }
    }
    // Every cell that free cells lead to has been closed without meeting the goal, and the result
    // is still empty.
    Engine::Log::Info("no path found");
}

std::string BattleGrid::GetKeyString(const Cell& cell) {
    return std::to_string(cell.X) + "-" + std::to_string(cell.Y);
}

}  // namespace Brennic::Game::Logic
