#pragma once

#include "battle/logic/ground/IViewManager.h"

namespace Brennic::Game::View {

// The view of a headless fight: it shows nothing, hosts no routines, has no fighter views (null
// views, zero positions and canvas) and completes every awaitable operation at once. It keeps only the
// battle state it was told; a walk to the next fight leaves the camera target on the fight's base, as
// the view's camera move does.
class NullViewManager : public IViewManager {
public:
    CharacterView* GetCharacterView(const std::string& gameId) override;
    Engine::Vector2 GetCanvasSize() override;
    void DoAction(const Model::ActionBase& actionBase) override;
    // False: the logic sends this view no commands. A subclass that records them says true.
    bool ListensToActions() const override { return false; }
    void RemoveCharacter(const std::vector<std::string>& modelIDs) override;
    void SpawnCharacter(const std::vector<std::shared_ptr<Model::CharacterModel>>& models) override;
    Engine::Task<void> RemoveAllCharacter(
        const std::vector<std::shared_ptr<Model::CharacterModel>>& listAllChar) override;
    Engine::Task<void> InitData() override;
    Engine::Task<void> TransitionToNextBattle(
        std::vector<Model::ActionTransitionBattle> actionTransitionBattle, Engine::Vector3 nextBattleBase,
        bool isBossBattle) override;
    Engine::RoutineHandle PlayCoroutine(Engine::Routine routine) override;
    void StopCorountineView(Engine::RoutineHandle handle) override;
    Engine::Task<void> CancelTransitionBattle(
        std::vector<Model::ActionTransitionBattle> actionTransitionBattle) override;
    Engine::Vector3 GetPositionCharacterById(const std::string& idChar) override;
    void ChangeBattleState(Define::BattleState state) override;
    Engine::Task<void> CinematicPhaseBoss(std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar,
                                          std::vector<std::string> listIdBoss,
                                          Engine::Vector3 currentBattlePosition, int typeCinematic) override;
    Engine::Task<void> CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                           Engine::Vector3 currentBattlePosition) override;
    View::CinematicSkill* CinematicSkill() override;
    void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& listIdPlayer, bool isShow) override;
    void ResetAllStatusView() override;
    Engine::Task<void> ChangeEnvironment(int areaId) override;
    Engine::Task<void> ForceStopGame() override;
    void ActiveGroupButtonBattleBoss(bool isActive) override;
    void ShowCharacters(const std::vector<std::string>& listIdInGames, bool isShow) override;

    Define::BattleState BattleState() const { return battleState; }

private:
    Define::BattleState battleState = Define::BattleState::IdleLoop;
};

}  // namespace Brennic::Game::View
