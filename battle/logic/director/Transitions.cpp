// The transitions between fights: the walk onto the grid before every fight, and the entrance phases
// of the boss, dungeon and tower fights.
#include <cmath>

#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CampaignArea.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/IViewManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

using Define::BattleState;
using Define::IdTeam;
using Model::ActionTransitionBattle;

// How far the idle enemies walk in, and how far a boss, dungeon and tower fight moves along the road.
constexpr float kIdleWalk = 60.0f;
constexpr float kBossWalk = 10.0f;
constexpr float kTowerWalk = 15.0f;
// The boss cinematic of the dungeon.
constexpr int kDungeonCinematic = 1;

std::vector<std::string> Ids(const CharacterTable& table) {
    std::vector<std::string> ids;
    for (const auto& [id, character] : table)
        ids.push_back(id);
    return ids;
}

// The models of the fighters of the table still alive, in table order.
std::vector<std::shared_ptr<Model::CharacterModel>> LivingModels(const CharacterTable& table) {
    // Shared pointers keep these models alive for the cinematic even if a fighter leaves the table
    // meanwhile.
    std::vector<std::shared_ptr<Model::CharacterModel>> living;
    for (const auto& [id, character] : table)
        if (!character->IsDied())
            living.push_back(character->SharedModel());
    return living;
}

}  // namespace

// Puts the fighters on their cells at once and leaves the visible walk to the view, which gets a
// start and an end point for each. The coroutine then waits until that walk has ended or the
// caller cancels.
Engine::Task<void> CoreManager::TransitionToBattleGrid(Engine::CancellationToken cancellationToken) {
    const Engine::Vector3 forward = Engine::Vector3::forward;
    const float d = stateBattle == BattleState::Tower ? kTowerWalk : kBossWalk;
    std::vector<ActionTransitionBattle> actionTransitions;
    for (auto& [id, character] : currentCharacters) {
        ActionTransitionBattle action(character->Model.IdInGame);
        const Engine::Vector3 position = character->Model.Position;
        if (character->Model.TeamId == IdTeam::Enemy) {
            // Enemies already stand at their place, so only the start of the walk is made up: 60
            // ahead in the idle loop, 15 in the tower and 10 in boss and dungeon fights.
            action.FromBase = position + forward * (stateBattle == BattleState::IdleLoop ? kIdleWalk : d);
            action.ToTarget = position;
        } else {
            // Player fighters walk from where they stand to the place of their slot. In the tower
            // they start 15 behind their position instead.
            action.FromBase = stateBattle == BattleState::Tower ? position - forward * kTowerWalk : position;
            action.ToTarget = battleGrid.GetFormationPosition(IdTeam::Player, character->Model.SlotIndex);
        }
        actionTransitions.push_back(action);
        // The cell below is looked up from the model's position, so the move must come first;
        // otherwise the cell the fighter is leaving would be marked as used.
        character->ForcePosition(action.ToTarget);
        BattleGrid::Cell& cell = battleGrid.GetCell(character->Model.Position.x, character->Model.Position.z);
        character->CurrentCell = &cell;
        battleGrid.SetCellState(cell, BattleGrid::CellState::Using);
    }
    Engine::Task<void> allMoveDone = viewManager->TransitionToNextBattle(
        actionTransitions, currentBattlePosition, stateBattle != BattleState::IdleLoop);
    // A view that hands back no task has no walk under way.
    auto walkEnded = [&allMoveDone] { return !allMoveDone.Valid() || allMoveDone.IsCompleted(); };
    // Besides the two conditions, the director's own destroy token ends the wait, so a view that
    // never finishes its walk cannot hold the coroutine past the director's life.
    auto walked =
        Engine::WaitUntil([&] { return cancellationToken.IsCancellationRequested() || walkEnded(); },
                          destroyCancellationToken());
    co_await walked;
    // A walk that failed or was cancelled has ended all the same.
    if (allMoveDone.IsFaulted() && !allMoveDone.IsCanceled()) {
        try {
            // Called only to rethrow the stored exception so that it can be logged. It goes no
            // further, and the fight starts without the walk.
            allMoveDone.Result();
        } catch (...) {
            Engine::LogFailure("The view's walk onto the grid", std::current_exception());
        }
    }
    // Only a walk still under way is cancelled: there is nothing to wait for once it has ended.
    if (cancellationToken.IsCancellationRequested() && !walkEnded()) {
        std::vector<Engine::Task<void>> cancel;
        // The view's cancelling is awaited too, so the caller does not go on while the view is
        // still stopping the walk.
        cancel.push_back(viewManager->CancelTransitionBattle(actionTransitions));
        co_await WhileAlive(Engine::WhenAll(std::move(cancel)));
    }
}

// Keeps the loading indicator up until MAX_LOADING_TIME has passed since countLoadingTime, then
// switches it off; when that time is already over it goes off without a delay.
Engine::Task<void> CoreManager::HoldLoadingIndicator() {
    const float now = FixedTime();
    if (now - countLoadingTime <= MAX_LOADING_TIME) {
        // The rest of the time in whole milliseconds. With a limit of 2, a count of 10 and a clock
        // at 10.5, the wait is 1500.
        const double wait = std::trunc((countLoadingTime + MAX_LOADING_TIME - now) * 1000.0);
        co_await Engine::Delay(wait, Engine::TimeBase::Scaled, destroyCancellationToken());
    }
    if (const auto& hook = BattleSeams::Current().setSubLoadingState)
        Engine::Guarded("the HUD's loading indicator", [&] { hook(false); });
}

// Shared by the boss and dungeon phases, which must have spawned their enemies before calling it.
// Only the enemies are handed to the view as new, but every fighter in the table is reset and kept
// hidden while the indicator is up. The ids returned are those the cinematic needs.
Engine::Task<std::vector<std::string>> CoreManager::ShowBossEntrance() {
    std::vector<std::shared_ptr<Model::CharacterModel>> spawned;
    std::vector<std::string> listIdBoss;
    for (auto& [id, character] : currentCharacters) {
        if (character->Model.TeamId == IdTeam::Enemy) {
            spawned.push_back(character->SharedModel());
            listIdBoss.push_back(character->Model.IdInGame);
        }
        character->ResetData(true);
    }
    viewManager->SpawnCharacter(spawned);
    viewManager->ShowCharacters(Ids(currentCharacters), false);
    co_await HoldLoadingIndicator();
    co_return listIdBoss;
}

Engine::Task<void> CoreManager::TransitionToPhaseBossBattleGrid() {
    // Taken before the enemies are spawned, so the list holds the survivors of the last fight and
    // none of the new bosses.
    std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar = LivingModels(currentCharacters);
    currentBattlePosition = currentBattlePosition + Engine::Vector3::forward * kBossWalk;
    // The grid is moved to the new base before the spawn below, so that the bosses are set up
    // against the new position and not the old one.
    battleGrid.SetNewBasePosition(currentBattlePosition.z);
    SpawnEnemyCharacter(CampaignArea::SpawnBossEnemyCurrentStage(Config(), bossWaves));
    std::vector<std::string> listIdBoss = co_await ShowBossEntrance();
    co_await WhileAlive(viewManager->CinematicPhaseBoss(std::move(listAllChar), std::move(listIdBoss),
                                                        currentBattlePosition,
                                                        CampaignArea::GetTypeCinematicBoss(Config())));
}

// Follows the boss phase but leaves the battle position and the grid's base where they are.
Engine::Task<void> CoreManager::TransitionToDungeonBattleGrid() {
    std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar = LivingModels(currentCharacters);
    SpawnDungeonBossCharacter(bossDungeonId);
    std::vector<std::string> listIdBoss = co_await ShowBossEntrance();
    co_await WhileAlive(viewManager->CinematicPhaseBoss(std::move(listAllChar), std::move(listIdBoss),
                                                        currentBattlePosition, kDungeonCinematic));
}

// Unlike the other two phases, this one spawns the player's side as well, from the formation saved
// for the tower. The whole table is therefore new to the view, and both teams go to SpawnCharacter
// and to the cinematic.
Engine::Task<void> CoreManager::TransitionToPhaseTowerBattleGrid() {
    currentBattlePosition = currentBattlePosition + Engine::Vector3::forward * kTowerWalk;
    battleGrid.SetNewBasePosition(currentBattlePosition.z);
    if (!data.SaveData)
        throw std::logic_error("the battle has no player document");
    const std::string key = Define::TowerTypeKey(towerType);
    // Looked up with find, since operator[] would quietly add an empty entry for a tower the
    // player has never entered.
    const auto tower = data.SaveData->tower.towerInfos.find(key);
    if (tower == data.SaveData->tower.towerInfos.end())
        throw std::out_of_range("the player has no progress in the tower \"" + key + "\"");
    SpawnPlayerCharacter(tower->second.lstHeroId);
    // The row key joins tower and floor, so floor 3 reads the row named by the tower's key
    // followed by "-3", the same form HeadlessFight::PreparePlayer checks.
    const std::string floor = key + "-" + std::to_string(tower->second.floors);
    SpawnEnemyCharacter(
        Rpg::Utils::Utilities::ParseStringToListCharacter(Config().TowerConfigRef.At(floor).enemy, true));
    std::vector<std::shared_ptr<Model::CharacterModel>> spawned;
    for (auto& [id, character] : currentCharacters) {
        spawned.push_back(character->SharedModel());
        character->ResetData(true);
    }
    viewManager->SpawnCharacter(spawned);
    viewManager->ShowCharacters(Ids(currentCharacters), false);
    co_await HoldLoadingIndicator();
    co_await WhileAlive(viewManager->CinematicPhaseTower(Ids(currentCharacters), currentBattlePosition));
}

}  // namespace Brennic::Game::Logic
