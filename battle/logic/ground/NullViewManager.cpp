/*
 * Stands in for the battle view when a fight runs without a scene, so battle logic can make the
 * same calls and go straight on. Lookups give null or zero, display calls do nothing, and
 * awaitable operations return a task that is already complete, so a caller that awaits them has no
 * animation to wait for. Two calls leave a trace: the battle state is stored, and a move to the
 * next fight places the camera target.
 */
#include "battle/logic/ground/NullViewManager.h"

#include "battle/logic/ground/CameraTarget.h"

namespace Brennic::Game::View {

CharacterView* NullViewManager::GetCharacterView(const std::string& /*gameId*/) {
    return nullptr;
}

Engine::Vector2 NullViewManager::GetCanvasSize() {
    return Engine::Vector2::zero;
}

// Still callable directly, although ListensToActions tells the logic to build no commands for this
// view.
void NullViewManager::DoAction(const Model::ActionBase& /*actionBase*/) {}

void NullViewManager::RemoveCharacter(const std::vector<std::string>& /*modelIDs*/) {}

void NullViewManager::SpawnCharacter(const std::vector<std::shared_ptr<Model::CharacterModel>>& /*models*/) {}

Engine::Task<void> NullViewManager::RemoveAllCharacter(
    const std::vector<std::shared_ptr<Model::CharacterModel>>& /*listAllChar*/) {
    return Engine::CompletedTask();
}

Engine::Task<void> NullViewManager::InitData() {
    return Engine::CompletedTask();
}

// A plain function rather than a coroutine, so its body runs at the call and the camera target has
// moved before the caller awaits the task.
Engine::Task<void> NullViewManager::TransitionToNextBattle(
    std::vector<Model::ActionTransitionBattle> /*actionTransitionBattle*/, Engine::Vector3 nextBattleBase,
    bool /*isBossBattle*/) {
    // The view's walk ends with the camera target on the new fight's base.
    Engine::World::Current().Get<Logic::CameraTarget>().SetPosition(nextBattleBase);
    return Engine::CompletedTask();
}

// The routine is taken by value and dropped on return without being resumed here, so nothing
// placed after a wait in it will run. The empty handle tells the caller that nothing was started.
Engine::RoutineHandle NullViewManager::PlayCoroutine(Engine::Routine /*routine*/) {
    return {};
}

// Nothing to stop, since PlayCoroutine hands out only empty handles.
void NullViewManager::StopCorountineView(Engine::RoutineHandle /*handle*/) {}

Engine::Task<void> NullViewManager::CancelTransitionBattle(
    std::vector<Model::ActionTransitionBattle> /*actionTransitionBattle*/) {
    return Engine::CompletedTask();
}

// Zero comes back for known and unknown ids alike, so distances measured between two such
// positions are zero.
Engine::Vector3 NullViewManager::GetPositionCharacterById(const std::string& /*idChar*/) {
    return Engine::Vector3::zero;
}

// The one piece of state kept between calls, read back through BattleState().
void NullViewManager::ChangeBattleState(Define::BattleState state) {
    battleState = state;
}

Engine::Task<void> NullViewManager::CinematicPhaseBoss(
    std::vector<std::shared_ptr<Model::CharacterModel>> /*listAllChar*/,
    std::vector<std::string> /*listIdBoss*/, Engine::Vector3 /*currentBattlePosition*/,
    int /*typeCinematic*/) {
    return Engine::CompletedTask();
}

Engine::Task<void> NullViewManager::CinematicPhaseTower(std::vector<std::string> /*listIdCharacter*/,
                                                        Engine::Vector3 /*currentBattlePosition*/) {
    return Engine::CompletedTask();
}

View::CinematicSkill* NullViewManager::CinematicSkill() {
    return nullptr;
}

void NullViewManager::ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& /*listIdPlayer*/,
                                                    bool /*isShow*/) {}

void NullViewManager::ResetAllStatusView() {}

Engine::Task<void> NullViewManager::ChangeEnvironment(int /*areaId*/) {
    return Engine::CompletedTask();
}

Engine::Task<void> NullViewManager::ForceStopGame() {
    return Engine::CompletedTask();
}

void NullViewManager::ActiveGroupButtonBattleBoss(bool /*isActive*/) {}

void NullViewManager::ShowCharacters(const std::vector<std::string>& /*listIdInGames*/, bool /*isShow*/) {}

}  // namespace Brennic::Game::View
