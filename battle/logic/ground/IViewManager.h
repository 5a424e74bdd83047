#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/ground/Actions.h"
#include "model/battle/BattleDefine.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Game::View {

class CharacterView;
class CinematicSkill;

// The battle view as the battle logic sees it: the only way the logic reaches the 3D scene. The
// battle scene binds one implementation (the view manager; NullViewManager for headless fights).
// Fighters are named by their in-game ids; models are shared with the view, which may keep them for
// as long as the fighter is shown. Every call is made on the main thread; the awaitable ones resume
// at the frame loop's update step.
class IViewManager {
public:
    virtual ~IViewManager() = default;

    // The view registered under the id, or a free pooled one for an id that is not; null when the
    // implementation has no views.
    virtual CharacterView* GetCharacterView(const std::string& gameId) = 0;
    virtual Engine::Vector2 GetCanvasSize() = 0;
    // Shows one event; reads the command only during the call.
    virtual void DoAction(const Model::ActionBase& actionBase) = 0;
    // Whether DoAction shows anything, fixed for the view's lifetime (a fighter asks once, when it is
    // made). The logic builds no command for a view that does not listen, so a headless fight spends
    // nothing on them. True unless an implementation says otherwise.
    virtual bool ListensToActions() const { return true; }
    virtual void RemoveCharacter(const std::vector<std::string>& modelIDs) = 0;
    virtual void SpawnCharacter(const std::vector<std::shared_ptr<Model::CharacterModel>>& models) = 0;
    virtual Engine::Task<void> RemoveAllCharacter(
        const std::vector<std::shared_ptr<Model::CharacterModel>>& listAllChar) = 0;
    virtual Engine::Task<void> InitData() = 0;
    virtual Engine::Task<void> TransitionToNextBattle(
        std::vector<Model::ActionTransitionBattle> actionTransitionBattle, Engine::Vector3 nextBattleBase,
        bool isBossBattle) = 0;
    // Hosts a routine of a fighter view; returns its handle (empty when nothing was started).
    virtual Engine::RoutineHandle PlayCoroutine(Engine::Routine routine) = 0;
    virtual void StopCorountineView(Engine::RoutineHandle handle) = 0;
    virtual Engine::Task<void> CancelTransitionBattle(
        std::vector<Model::ActionTransitionBattle> actionTransitionBattle) = 0;
    virtual Engine::Vector3 GetPositionCharacterById(const std::string& idChar) = 0;
    virtual void ChangeBattleState(Define::BattleState state) = 0;
    virtual Engine::Task<void> CinematicPhaseBoss(
        std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar, std::vector<std::string> listIdBoss,
        Engine::Vector3 currentBattlePosition, int typeCinematic) = 0;
    virtual Engine::Task<void> CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                                   Engine::Vector3 currentBattlePosition) = 0;
    // The scene's skill-cinematic highlighter; null when the implementation has none.
    virtual View::CinematicSkill* CinematicSkill() = 0;
    virtual void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& listIdPlayer, bool isShow) = 0;
    virtual void ResetAllStatusView() = 0;
    virtual Engine::Task<void> ChangeEnvironment(int areaId) = 0;
    virtual Engine::Task<void> ForceStopGame() = 0;
    virtual void ActiveGroupButtonBattleBoss(bool isActive) = 0;
    virtual void ShowCharacters(const std::vector<std::string>& listIdInGames, bool isShow) = 0;
};

}  // namespace Brennic::Game::View
