#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/ground/IViewManager.h"
#include "battle/view/cinematic/CinematicSkill.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/math/Random.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Game::Logic {
class ICoreManager;
}

namespace Brennic::Game::BattleEffect {

// The view of the battle-effect demo scene, which runs the real battle logic without the
// application around it: a second implementation of IViewManager. It makes the screen manager
// itself and opens the boss-battle screen as its HUD, keeps a fixed pool of ten fighter views, has
// no walk between fights, plays a simplified boss appearance (always the meteors, 1 to 5 of them)
// and is the one view that runs the active-skill highlight.
//
// Pool: views "Free0" to "Free9" under this object; a removed view goes back named "Free". An
// eleventh fighter gets no view ("not enough character model" is logged) and the commands, lookups
// and positions addressed to it are skipped. A failure inside a command or a spawn is logged and
// never reaches the logic. Tower entrances and the canvas size are not supported and fail. The
// awaitable operations resume at the frame loop's update step and end quietly when the view goes.
// Main thread only.
class DemoViewManager final : public Engine::Component, public View::IViewManager {
public:
    static constexpr size_t PoolSize = 10;

    // The fighter-view template (the standard one when the scene sets none).
    Engine::TemplatePtr characterViewPrefab;
    // What the demo scene's container hands the fighter views (the documents of the fight); may be null.
    Logic::ICoreManager* coreManager = nullptr;
    View::CinematicSkill cinematicSkill;
    bool isCinematicSkill = false;

    // --- IViewManager ---------------------------------------------------------------------------
    View::CharacterView* GetCharacterView(const std::string& gameId) override;
    // Not supported: throws std::logic_error.
    Engine::Vector2 GetCanvasSize() override;
    void DoAction(const Model::ActionBase& actionBase) override;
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
    void ChangeBattleState(Define::BattleState /*state*/) override {}
    Engine::Task<void> CinematicPhaseBoss(std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar,
                                          std::vector<std::string> listIdBoss,
                                          Engine::Vector3 currentBattlePosition, int typeCinematic) override;
    // Not supported: the task fails with std::logic_error.
    Engine::Task<void> CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                           Engine::Vector3 currentBattlePosition) override;
    View::CinematicSkill* CinematicSkill() override { return &cinematicSkill; }
    void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& /*listIdPlayer*/,
                                       bool /*isShow*/) override {}
    void ResetAllStatusView() override {}
    Engine::Task<void> ChangeEnvironment(int areaId) override;
    Engine::Task<void> ForceStopGame() override;
    void ActiveGroupButtonBattleBoss(bool /*isActive*/) override {}
    void ShowCharacters(const std::vector<std::string>& listIdInGames, bool isShow) override;

    // --- Beyond the interface -------------------------------------------------------------------
    void ShowButtonBattleBoss(bool /*isShow*/) {}
    void ShowSkillWhenBattle(bool /*isShow*/) {}
    void ShowButtonCollectRewardIdle(bool /*isShow*/) {}
    // The skill highlight of one hero: the objects highlighted and the game at half speed, the hero's
    // bar above the HUD and its card above the dimmed screen, for 0.55 s of game time.
    Engine::Routine CorountineCinematicSkill(std::string characterActionId,
                                             std::vector<Engine::GameObject*> cinematicObjects);
    // Ends the highlight this view started; otherwise nothing.
    void ResetCinematicSkill(const std::string& characterActionId);

    const Engine::SlotMap<std::string, Engine::Ref<View::CharacterView>>& GetAllCharacterViews() const {
        return characterViews;
    }
    const std::vector<Engine::Ref<View::CharacterView>>& CachedCharacterViews() const {
        return listCachedCharacterViews;
    }
    // The random numbers of the boss appearance's count; seed it to repeat one.
    Engine::Random& Random() { return random; }

protected:
    void Awake() override;
    // A highlight still running ends with the view (the game's speed comes back).
    void OnDestroy() override;

private:
    View::CharacterView* Registered(const std::string& id) const;
    void SpawnOne(const std::shared_ptr<Model::CharacterModel>& model);
    void Dispatch(const Model::ActionBase& actionBase);

    Engine::SlotMap<std::string, Engine::Ref<View::CharacterView>> characterViews;
    std::vector<Engine::Ref<View::CharacterView>> listCachedCharacterViews;
    Engine::Random random;
};

}  // namespace Brennic::Game::BattleEffect
