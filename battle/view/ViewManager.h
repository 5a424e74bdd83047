#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/logic/ground/IViewManager.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/math/Random.h"
#include "platform/math/SlotMap.h"
#include "platform/tween/Tween.h"

namespace Brennic::Game::Logic {
class ICoreManager;
}

namespace Brennic::Game::View {

// The battle scene's view: the one implementation of IViewManager there. It owns a pool of fighter
// views keyed by in-game id, turns each command of the logic into a call on the right view, stages
// the walk between fights with the camera move, the boss and tower entrances and the forced stop,
// and hosts the timed routines of every fighter view.
//
// The pool: every view ever made stays in it, a child of this object, until the scene ends. A free
// view is inactive and named with the prefix "Free"; a live one is active, named by its fighter's
// id and registered under it. Removing a view frees it; a pooled view keeps its last 3D model.
//
// Ids the logic names that are not registered are skipped with a log line (commands, positions,
// walks and panels); target lookups inside a command get a free pooled view instead, whose effects
// play at its last place. A failure inside a command or a spawn (of the HUD, say) is logged and
// never reaches the logic. The view draws random numbers only from its own generator (`Random`), so
// showing a fight never changes how it goes. Awaitable operations resume at the frame loop's update
// step and wait on scaled time; they end as cancelled when the view manager goes. Main thread only.
class ViewManager final : public Engine::Component, public IViewManager {
public:
    // The queries of the boss-battle screen and the documents of the fight; set by the scene's
    // wiring before the first fight and read only inside calls the director makes. May be null (no
    // screen is filled, statuses are unknown).
    Logic::ICoreManager* iCoreManager = nullptr;
    // The fighter-view template: a root carrying CharacterView and CharacterAnimation. The standard
    // one (MakeCharacterViewTemplate) when the scene sets none.
    Engine::TemplatePtr characterViewPrefab;
    // The scene's skill-cinematic highlighter; null while the scene has none.
    View::CinematicSkill* cinematicSkill = nullptr;

    // --- IViewManager ---------------------------------------------------------------------------
    CharacterView* GetCharacterView(const std::string& gameId) override;
    Engine::Vector2 GetCanvasSize() override { return canvasSize; }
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
    void ChangeBattleState(Define::BattleState state) override;
    Engine::Task<void> CinematicPhaseBoss(std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar,
                                          std::vector<std::string> listIdBoss,
                                          Engine::Vector3 currentBattlePosition, int typeCinematic) override;
    Engine::Task<void> CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                           Engine::Vector3 currentBattlePosition) override;
    View::CinematicSkill* CinematicSkill() override { return cinematicSkill; }
    void ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& listIdPlayer, bool isShow) override;
    void ResetAllStatusView() override;
    Engine::Task<void> ChangeEnvironment(int areaId) override;
    Engine::Task<void> ForceStopGame() override;
    void ActiveGroupButtonBattleBoss(bool isActive) override;
    void ShowCharacters(const std::vector<std::string>& listIdInGames, bool isShow) override;

    // --- Beyond the interface -------------------------------------------------------------------
    // Spawns one fighter: its registered view again, or a free one.
    void SpawnCharacter(const std::shared_ptr<Model::CharacterModel>& model);
    // The first free view of the pool; a new one (named "Free" and its index) when none is free.
    // The view is inactive and not registered.
    CharacterView& GetCacheCharacterView();
    // Moves the camera target to `target` at 5 units per second.
    Engine::Task<void> CameraMove(Engine::Vector3 target);

    // The live views in registration order, and the whole pool in creation order.
    const Engine::SlotMap<std::string, Engine::Ref<CharacterView>>& GetAllCharacterViews() const {
        return characterViews;
    }
    const std::vector<Engine::Ref<CharacterView>>& CachedCharacterViews() const {
        return listCachedCharacterViews;
    }
    Define::BattleState BattleState() const { return battleState; }
    // The view's own random numbers (the walk's drift); seed it to repeat a walk.
    Engine::Random& Random() { return random; }

    // The standard fighter-view template "CharacterView".
    static Engine::TemplatePtr MakeCharacterViewTemplate();

protected:
    void Awake() override;

private:
    CharacterView* Registered(const std::string& id) const;
    // The registered view of a command's fighter, or null with a log line.
    CharacterView* CommandView(const std::string& id, const char* what) const;
    CharacterView& MakeView();
    void Dispatch(const Model::ActionBase& actionBase);
    // The registered views as they stand now, so that a walk over them survives removals.
    std::vector<std::pair<std::string, Engine::Ref<CharacterView>>> LiveViews() const;

    Engine::Vector2 canvasSize;
    Engine::Tween tweenMoveCamera;
    // Counts the camera's moves, so that only the latest one ends on its place.
    uint64_t cameraMoves = 0;
    std::shared_ptr<Engine::CancellationTokenSource> cancellationTokenSource;
    // The source of the walk under way; null between walks.
    std::shared_ptr<Engine::CancellationTokenSource> runningTransition;
    bool isCancellationComplete = false;
    Engine::SlotMap<std::string, Engine::Ref<CharacterView>> characterViews;
    std::vector<Engine::Ref<CharacterView>> listCachedCharacterViews;
    Define::BattleState battleState = Define::BattleState::IdleLoop;
    Engine::Random random;
};

}  // namespace Brennic::Game::View
