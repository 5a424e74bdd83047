/*
 * Shows fighters from a pool and routes battle commands to them by in-game id. Awake prepares the
 * template, the highlight and the screen manager; InitData then opens the screen and fills
 * listCachedCharacterViews, which must happen before fighters can be spawned. SpawnOne takes a
 * free pooled view and enters it in characterViews, the map that commands, lookups and removal go
 * through, and RemoveCharacter undoes that entry. Operations that suspend keep an Engine::Ref to
 * this object and test it before using members again.
 */
#include "battle/view/demo/DemoViewManager.h"

#include <random>
#include <stdexcept>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/CharacterAnimation.h"
#include "battle/view/CharacterView.h"
#include "battle/view/FighterCommands.h"
#include "battle/view/IInGameMenu.h"
#include "battle/view/ISceneBossBattle.h"
#include "battle/view/StageSeams.h"
#include "battle/view/ViewManager.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brennic::Game::BattleEffect {

namespace {

using Define::ActionCharacter;
using View::CharacterView;
using Global = Constant::Global;

// Used both to name pooled views and to recognise them in IsFree, so the two must stay in step.
constexpr std::string_view FreePrefix = "Free";
constexpr double InitWaitMs = 500;
constexpr double BossEntranceWaitMs = 3000;
constexpr int MaxBosses = 5;

// Both conditions count: an active "Free3" is in use, and an inactive view under another name is
// not offered to a new fighter.
bool IsFree(const CharacterView& view) {
    return !view.gameObject().activeSelf() && view.gameObject().name().starts_with(FreePrefix);
}

View::StageSeams* Stage(const Engine::World& world) {
    return world.TryGet<View::StageSeams>();
}

}  // namespace

void DemoViewManager::Awake() {
    // A seed set through Random() before Awake is overwritten here, so a repeatable run must seed
    // afterwards.
    random.InitState(std::random_device{}());
    // InitData instantiates this template without a null check, so the fallback has to be in place
    // before it runs.
    if (!characterViewPrefab)
        characterViewPrefab = View::ViewManager::MakeCharacterViewTemplate();
    cinematicSkill.Attach(GetWorld().Get<View::StageSeams>());
    // No start-up screen runs in the demo scene, so it makes the screen manager itself.
    if (Engine::TemplatePtr manager =
            Utils::InternalResourceManager::Load<Engine::Template>("Setting/SceneManager"))
        Engine::Instantiate(manager);
    else
        Engine::Log::Error("DemoViewManager: there is no built-in \"Setting/SceneManager\"");
}

void DemoViewManager::OnDestroy() {
    cinematicSkill.ResetHighlightObjects();
}

// --- The pool -----------------------------------------------------------------------------------

Engine::Task<void> DemoViewManager::InitData() {
    // The object may be destroyed while the coroutine is suspended. The reference then tests
    // false, and the coroutine must leave without touching a member.
    Engine::Ref<DemoViewManager> self(this);
    // The screen is awaited first because the HUD looked up below comes with it. Without a screen
    // manager the error is logged and the pool is still built.
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        co_await screens->AsyncView(Global::SceneName::BattleBoss, false, nullptr, true);
    else
        Engine::Log::Error("DemoViewManager: no screen manager to open the boss-battle screen with");
    if (!self)
        co_return;
    if (View::IInGameMenu* hud = View::IInGameMenu::Instance())
        hud->InitAllData();
    co_await Engine::NextFrame(destroyCancellationToken());
    if (!self)
        co_return;
    // Appends to the list without clearing it, so a second call would add ten more views to the
    // pool.
    for (size_t i = 0; i < PoolSize; ++i) {
        Engine::GameObject& object = Engine::Instantiate(characterViewPrefab, &transform());
        CharacterView* view = object.GetComponent<CharacterView>();
        // A template without the component still yields a usable pool entry: the error is logged
        // and a bare CharacterView is added.
        if (!view) {
            Engine::Log::Error("DemoViewManager: the fighter-view template carries no CharacterView");
            view = &object.AddComponent<CharacterView>();
        }
        // Fills the link only where the template left it empty, so one set in the template is
        // kept.
        if (!view->characterAnimation)
            view->characterAnimation = object.GetComponent<View::CharacterAnimation>();
        view->viewManager = this;
        // The view gets the value held at this moment. The director must therefore be handed over
        // before InitData; setting coreManager later does not update views already made.
        view->coreManager = coreManager;
        object.SetName(std::string(FreePrefix) + std::to_string(i));
        view->InitData();
        // Together with the "Free" name, being inactive is what makes the view available to
        // SpawnOne.
        object.SetActive(false);
        listCachedCharacterViews.emplace_back(view);
    }
    cinematicSkill.Init();
    // No member is used after this wait, so no further test of the reference is needed.
    co_await Engine::Delay(InitWaitMs, destroyCancellationToken());
}

// Returns null both for an unknown id and for an entry whose view has been destroyed, so callers
// need a single check.
CharacterView* DemoViewManager::Registered(const std::string& id) const {
    const Engine::Ref<CharacterView>* found = characterViews.Find(id);
    return found ? found->Get() : nullptr;
}

// Picks a view in two steps: the one already registered under the model's id, else the first free
// one in pool order. A null model is ignored.
void DemoViewManager::SpawnOne(const std::shared_ptr<Model::CharacterModel>& model) {
    if (!model)
        return;
    // Spawning an id that is already shown reuses its view instead of taking a second one from the
    // pool.
    CharacterView* view = Registered(model->IdInGame);
    const bool registered = view != nullptr;
    // The !view condition skips the search when a registered view was found and ends it at the
    // first free one.
    for (size_t i = 0; !view && i < listCachedCharacterViews.size(); ++i) {
        CharacterView* pooled = listCachedCharacterViews[i].Get();
        if (pooled && IsFree(*pooled))
            view = pooled;
    }
    if (!view) {
        Engine::Log::Error("not enough character model");
        return;
    }
    // Activating the object also takes it out of the pool, since IsFree accepts inactive objects
    // only.
    view->gameObject().SetActive(true);
    view->Spawn(model);
    // An entry whose view was destroyed counts as not registered, so Set then points the id at the
    // new view.
    if (!registered)
        characterViews.Set(model->IdInGame, Engine::Ref<CharacterView>(view));
}

void DemoViewManager::SpawnCharacter(const std::vector<std::shared_ptr<Model::CharacterModel>>& models) {
    for (const auto& model : models) {
        // The guard is inside the loop, so one model that fails to show does not keep the
        // following ones from being spawned.
        Engine::Guarded([&] { return "showing \"" + (model ? model->IdInGame : std::string()) + "\""; },
                        [&] { SpawnOne(model); });
    }
}

void DemoViewManager::RemoveCharacter(const std::vector<std::string>& modelIDs) {
    // Unknown ids are skipped, and so is a repeated one: for "a", "a" the second pass no longer
    // finds an entry.
    for (const std::string& id : modelIDs) {
        CharacterView* view = Registered(id);
        if (!view)
            continue;
        view->RemoveData();
        view->gameObject().SetActive(false);
        // The prefix is restored along with the inactive state because IsFree needs both. The pool
        // index is not restored, as views are found by scanning and not by number.
        view->gameObject().SetName(std::string(FreePrefix));
        characterViews.Remove(id);
    }
}

Engine::Task<void> DemoViewManager::RemoveAllCharacter(
    const std::vector<std::shared_ptr<Model::CharacterModel>>& /*listAllChar*/) {
    // Nothing is removed here: the fighters stay registered until RemoveCharacter is called with
    // their ids.
    return Engine::CompletedTask();
}

CharacterView* DemoViewManager::GetCharacterView(const std::string& gameId) {
    return Registered(gameId);
}

Engine::Vector2 DemoViewManager::GetCanvasSize() {
    throw std::logic_error("DemoViewManager: GetCanvasSize is not implemented in the demo view");
}

Engine::Vector3 DemoViewManager::GetPositionCharacterById(const std::string& idChar) {
    CharacterView* view = Registered(idChar);
    // An unknown id gives the origin, which a caller cannot tell from a fighter standing there.
    return view ? view->transform().position() : Engine::Vector3::zero;
}

void DemoViewManager::ShowCharacters(const std::vector<std::string>& listIdInGames, bool isShow) {
    for (const std::string& id : listIdInGames) {
        if (CharacterView* view = Registered(id))
            view->ShowCharacterModel3D(isShow);
    }
}

// --- Commands -------------------------------------------------------------------------------------

void DemoViewManager::DoAction(const Model::ActionBase& actionBase) {
    Engine::Guarded(
        [&] {
            // The command is described by its enum number and the acting fighter's id, which is
            // enough to find it in the log.
            return "showing command " + std::to_string(static_cast<int>(actionBase.CharacterAction)) +
                   " of \"" + actionBase.CharacterActionId + "\"";
        },
        [&] { Dispatch(actionBase); });
}

// Chooses whose view receives the command. Most kinds go to the acting fighter, but two are
// addressed to the fighters they affect, and those must be handled before the default route.
void DemoViewManager::Dispatch(const Model::ActionBase& actionBase) {
    switch (actionBase.CharacterAction) {
        // These kinds have no effect in this view.
        case ActionCharacter::TransitionBattle:
        case ActionCharacter::RemoveModifyStat:
        case ActionCharacter::UpdateCooldownSkill:
        case ActionCharacter::StopMove:
        case ActionCharacter::UpdateDungeonBoss:
            return;
        case ActionCharacter::ActiveInstanceSkill:
            // The cast checks that the object matches its declared kind; on a mismatch the command
            // is dropped without falling through to the acting fighter.
            if (const auto* action = dynamic_cast<const Model::ActionActiveInstanceSkill*>(&actionBase)) {
                for (const std::string& id : action->ListCharBeAffect) {
                    if (CharacterView* view = Registered(id))
                        view->DoActionActiveInstanceSkill(action->InstanceType);
                }
            }
            return;
        // Goes to the single affected fighter, with one call per stat: a command listing two stats
        // makes two calls on the same view.
        case ActionCharacter::AddModifyStat:
            if (const auto* action = dynamic_cast<const Model::ActionAddModifyStat*>(&actionBase)) {
                if (CharacterView* view = Registered(action->CharBeAffect)) {
                    for (Define::StatType stat : action->ListStatBonus)
                        view->DoActionAddModifyStat(stat);
                }
            }
            return;
        default:
            break;
    }
    // An actor without a view, for example one that found the pool exhausted, is skipped.
    if (CharacterView* view = Registered(actionBase.CharacterActionId))
        View::FighterCommands::Dispatch(*view, actionBase);
}

// --- Routines, walks, entrances ---------------------------------------------------------------------

Engine::RoutineHandle DemoViewManager::PlayCoroutine(Engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void DemoViewManager::StopCorountineView(Engine::RoutineHandle handle) {
    // An empty handle is accepted and ignored.
    if (handle)
        StopCoroutine(handle);
}

Engine::Task<void> DemoViewManager::TransitionToNextBattle(
    std::vector<Model::ActionTransitionBattle> /*actionTransitionBattle*/, Engine::Vector3 /*nextBattleBase*/,
    bool /*isBossBattle*/) {
    co_await Engine::NextFrame(destroyCancellationToken());
}

Engine::Task<void> DemoViewManager::CancelTransitionBattle(
    std::vector<Model::ActionTransitionBattle> /*actionTransitionBattle*/) {
    return Engine::CompletedTask();
}

Engine::Task<void> DemoViewManager::CinematicPhaseBoss(
    std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar, std::vector<std::string> /*listIdBoss*/,
    Engine::Vector3 currentBattlePosition, int /*typeCinematic*/) {
    Engine::Ref<DemoViewManager> self(this);
    std::vector<Engine::Vector3> noticePos;
    for (const auto& model : listAllChar) {
        if (!model || model->TeamId != Define::IdTeam::Player)
            continue;
        // The point is raised by the model's size: a fighter of size 2 at (1, 0, 3) gives (1, 2,
        // 3). Players without a view add no point.
        if (CharacterView* view = Registered(model->IdInGame))
            noticePos.push_back(view->transform().position() + Engine::Vector3(0, model->Size, 0));
    }
    // The upper bound is exclusive, hence the + 1 to make five possible.
    const int bosses = random.Range(1, MaxBosses + 1);
    View::StageSeams* stage = Stage(GetWorld());
    // If the stage offers no such cinematic, the wait below still runs, so the logic sees a
    // similar pause. The requested cinematic type is ignored in favour of the fixed 1.
    if (stage && stage->startCinematicBossAsync)
        co_await stage->startCinematicBossAsync(std::move(noticePos), bosses, currentBattlePosition, 1);
    if (!self)
        co_return;
    co_await Engine::Delay(BossEntranceWaitMs, destroyCancellationToken());
}

Engine::Task<void> DemoViewManager::CinematicPhaseTower(std::vector<std::string> /*listIdCharacter*/,
                                                        Engine::Vector3 /*currentBattlePosition*/) {
    throw std::logic_error("DemoViewManager: tower entrances are not implemented in the demo view");
    // Never reached, but it makes the function a coroutine, so the exception is stored in the task
    // instead of being thrown straight at the caller.
    co_return;
}

Engine::Task<void> DemoViewManager::ChangeEnvironment(int areaId) {
    View::StageSeams* stage = Stage(GetWorld());
    // Without a stage or an environment hook the task completes with nothing changed.
    if (stage && stage->changeEnvironment)
        co_await stage->changeEnvironment(areaId);
}

Engine::Task<void> DemoViewManager::ForceStopGame() {
    return Engine::CompletedTask();
}

// --- The skill highlight ------------------------------------------------------------------------------

Engine::Routine DemoViewManager::CorountineCinematicSkill(std::string characterActionId,
                                                          std::vector<Engine::GameObject*> cinematicObjects) {
    Engine::Ref<DemoViewManager> self(this);
    // The id and the object list are by-value parameters, so they live in the coroutine and stay
    // valid across the wait.
    cinematicSkill.HighlightObjects(cinematicObjects);
    CharacterView* view = Registered(characterActionId);
    if (View::IInGameMenu* hud = View::IInGameMenu::Instance(); hud && view)
        view->SetParentCharacterBar(&hud->transform());
    if (View::ISceneBossBattle* screen = View::ISceneBossBattle::Instance())
        screen->StartCinematicSkill(characterActionId);
    // Set before the wait so that ResetCinematicSkill can end the highlight early. The call after
    // the wait then finds the flag cleared and does nothing.
    isCinematicSkill = true;
    co_yield Engine::WaitForSeconds{Global::SkillCinematicDuration};
    if (!self)
        co_return;
    ResetCinematicSkill(characterActionId);
}

void DemoViewManager::ResetCinematicSkill(const std::string& characterActionId) {
    if (!isCinematicSkill)
        return;
    isCinematicSkill = false;
    cinematicSkill.ResetHighlightObjects();
    if (View::ISceneBossBattle* screen = View::ISceneBossBattle::Instance())
        screen->EndCinematicSkill(characterActionId);
    View::IInGameMenu* hud = View::IInGameMenu::Instance();
    CharacterView* view = Registered(characterActionId);
    // The bar returns to the HUD's normal bar parent, undoing the move to the HUD root made at the
    // start. This needs both the HUD and the view to exist still.
    if (hud && view)
        view->SetParentCharacterBar(hud->characterBarParent.Get());
}

}  // namespace Brennic::Game::BattleEffect
