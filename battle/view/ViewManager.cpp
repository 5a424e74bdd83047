/*
 * Shows the battle by keeping a pool of fighter views, mapping in-game ids to those in use and
 * turning the logic's commands into calls on them. SpawnCharacter takes a free view and registers
 * it; RemoveCharacter hands it back. DoAction goes through Dispatch, which finds the view by id
 * and ignores commands for ids without one. The walk between fights joins the fighters' walks and
 * a camera tween under one cancellation source, so a new walk or a cancel ends the one under way.
 * Coroutines that use members after a wait first test that the manager still exists.
 */
#include "battle/view/ViewManager.h"

#include <random>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/logic/ground/ICoreManager.h"
#include "battle/view/CharacterAnimation.h"
#include "battle/view/CharacterView.h"
#include "battle/view/FighterCommands.h"
#include "battle/view/IInGameMenu.h"
#include "battle/view/ISceneBossBattle.h"
#include "battle/view/StageSeams.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/pools/PoolManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Screen.h"

namespace Brennic::Game::View {

namespace {

using Define::ActionCharacter;

// Marks pooled views by object name; MakeView and RemoveCharacter write it and IsFree reads it, so
// they must agree.
constexpr std::string_view FreePrefix = "Free";
constexpr size_t InitialPoolSize = 10;
// Units per second of the walk and of the camera's move between fights.
constexpr float WalkSpeed = 5;
constexpr float CameraSpeed = 5;
constexpr double EntranceWaitMs = 1000;
constexpr double MassDeathWaitMs = 1000;

// Both conditions are needed: a view that is only switched off, or only carries the name, is not
// free. The prefix test accepts "Free" as well as "Free7".
bool IsFree(const CharacterView& view) {
    return !view.gameObject().activeSelf() && view.gameObject().name().starts_with(FreePrefix);
}

// The command as its kind's class; a mismatch is the sender's fault and is logged.
template <class T>
const T* As(const Model::ActionBase& action) {
    // The kind is a plain field, so it can disagree with the object's real class. The cast checks
    // that, and callers skip the command when the result is null.
    const T* typed = dynamic_cast<const T*>(&action);
    if (!typed)
        Engine::Log::Error("ViewManager: command " +
                           std::to_string(static_cast<int>(action.CharacterAction)) + " for \"" +
                           action.CharacterActionId + "\" is not of its kind's class");
    return typed;
}

// May return null, unlike StageSeams::Current(), so callers test the service first and then the
// slot they want to call.
StageSeams* Stage(const Engine::World& world) {
    return world.TryGet<StageSeams>();
}

}  // namespace

// Awake falls back to this template when none is set. It links the animation to the view itself,
// so MakeView has nothing to search for.
Engine::TemplatePtr ViewManager::MakeCharacterViewTemplate() {
    return Engine::MakeTemplate("CharacterView", [](Engine::GameObject& root) {
        auto& animation = root.AddComponent<CharacterAnimation>();
        auto& view = root.AddComponent<CharacterView>();
        view.characterAnimation = Engine::Ref<CharacterAnimation>(animation);
    });
}

void ViewManager::Awake() {
    canvasSize = Engine::Vector2(static_cast<float>(Engine::UI::Screen::width()),
                                 static_cast<float>(Engine::UI::Screen::height()));
    // This one generator is shared by the fighter views: MakeView gives each a pointer to it.
    random.InitState(std::random_device{}());
    if (!characterViewPrefab)
        characterViewPrefab = MakeCharacterViewTemplate();
}

// --- The pool -----------------------------------------------------------------------------------

CharacterView& ViewManager::MakeView() {
    // The list's size before the new view is added serves as its number, so the first is named
    // "Free0" and the tenth "Free9".
    const size_t index = listCachedCharacterViews.size();
    Engine::GameObject& object = Engine::Instantiate(characterViewPrefab, &transform());
    CharacterView* view = object.GetComponent<CharacterView>();
    if (!view) {
        // A template without the component still gives a usable (empty) view.
        Engine::Log::Error("ViewManager: the fighter-view template carries no CharacterView");
        view = &object.AddComponent<CharacterView>();
    }
    // A template may carry the animation component without linking it to the view; the link is
    // then made here.
    if (!view->characterAnimation)
        view->characterAnimation = object.GetComponent<CharacterAnimation>();
    // These are set before InitData so that it can rely on them. The director is taken as it is at
    // this moment: a view made before iCoreManager is set does not receive it from here later.
    view->viewManager = this;
    view->coreManager = iCoreManager;
    view->random = &random;
    object.SetName(std::string(FreePrefix) + std::to_string(index));
    view->InitData();
    // Switching the view off, together with its name, is what makes it count as free.
    object.SetActive(false);
    listCachedCharacterViews.emplace_back(view);
    return *view;
}

CharacterView& ViewManager::GetCacheCharacterView() {
    // Takes the first free view in order of creation and skips destroyed ones. The view is not
    // reserved: until the caller activates it, another call returns the same one.
    for (const Engine::Ref<CharacterView>& pooled : listCachedCharacterViews) {
        CharacterView* view = pooled.Get();
        if (view && IsFree(*view))
            return *view;
    }
    return MakeView();
}

// Null means either that the id is unknown or that its view has been destroyed while the entry
// remained.
CharacterView* ViewManager::Registered(const std::string& id) const {
    const Engine::Ref<CharacterView>* found = characterViews.Find(id);
    return found ? found->Get() : nullptr;
}

// The text in `what` starts the warning, as in: ViewManager: a walk for "h3", which has no view,
// is ignored.
CharacterView* ViewManager::CommandView(const std::string& id, const char* what) const {
    CharacterView* view = Registered(id);
    if (!view)
        Engine::Log::Warning(std::string("ViewManager: ") + what + " for \"" + id +
                             "\", which has no view, is ignored");
    return view;
}

Engine::Task<void> ViewManager::InitData() {
    Engine::Ref<ViewManager> self(this);
    if (IInGameMenu* hud = IInGameMenu::Instance())
        hud->InitAllData();
    if (StageSeams* stage = Stage(GetWorld()); stage && stage->initCinematicSkill)
        stage->initCinematicSkill();
    // The pool is filled a frame after the HUD and the skill highlighter are set up. The manager
    // can be destroyed in that frame, hence the test after it.
    co_await Engine::NextFrame(destroyCancellationToken());
    if (!self)
        co_return;
    // The pool is not limited to this size; GetCacheCharacterView makes another view when none is
    // free.
    for (size_t i = 0; i < InitialPoolSize; ++i)
        MakeView();
}

void ViewManager::SpawnCharacter(const std::shared_ptr<Model::CharacterModel>& model) {
    if (!model)
        return;
    // An id that is already shown keeps its view and is spawned again on it, so a fighter never
    // occupies two views.
    CharacterView* view = Registered(model->IdInGame);
    const bool registered = view != nullptr;
    if (!view)
        view = &GetCacheCharacterView();
    // Activating the view first takes it out of the free ones, so a request to the pool during
    // Spawn cannot return it again.
    view->gameObject().SetActive(true);
    view->Spawn(model);
    // The bar starts hidden; Dispatch shows it when the fighter takes damage, except for players
    // in the idle fight.
    view->ShowCharacterBar(false);
    if (!registered)
        characterViews.Set(model->IdInGame, Engine::Ref<CharacterView>(view));
}

void ViewManager::SpawnCharacter(const std::vector<std::shared_ptr<Model::CharacterModel>>& models) {
    for (const auto& model : models) {
        // Each model is guarded by itself, so a failure with one does not keep the rest from being
        // shown. The description also has to cope with a null model.
        Engine::Guarded([&] { return "showing \"" + (model ? model->IdInGame : std::string()) + "\""; },
                        [&] { SpawnCharacter(model); });
    }
}

void ViewManager::RemoveCharacter(const std::vector<std::string>& modelIDs) {
    for (const std::string& id : modelIDs) {
        CharacterView* view = Registered(id);
        if (!view) {
            // The id may still have an entry whose view was destroyed, so it is cleared here too.
            // Removing an unknown id is harmless to the loop.
            characterViews.Remove(id);
            continue;
        }
        view->RemoveData();
        view->gameObject().SetActive(false);
        // The name loses its number but keeps the prefix, which is enough for IsFree. Together
        // with the deactivation above it returns the view to the pool.
        view->gameObject().SetName(std::string(FreePrefix));
        view->RemovePlayerViewInfo();
        characterViews.Remove(id);
    }
}

Engine::Task<void> ViewManager::RemoveAllCharacter(
    const std::vector<std::shared_ptr<Model::CharacterModel>>& listAllChar) {
    // Sends each fighter a death command and then waits a fixed second for them to be seen. This
    // method takes no view out of the map; that is done by RemoveCharacter.
    for (const auto& model : listAllChar) {
        if (model)
            DoAction(Model::ActionDie(model->IdInGame));
    }
    co_await Engine::Delay(MassDeathWaitMs, destroyCancellationToken());
}

CharacterView* ViewManager::GetCharacterView(const std::string& gameId) {
    if (CharacterView* view = Registered(gameId))
        return view;
    // For an unknown id the caller gets a pooled view that is neither activated nor registered
    // under that id.
    return &GetCacheCharacterView();
}

Engine::Vector3 ViewManager::GetPositionCharacterById(const std::string& idChar) {
    CharacterView* view = CommandView(idChar, "a position asked");
    // The zero vector stands for an unknown fighter as well as for one standing at the origin;
    // only the warning tells them apart.
    return view ? view->transform().position() : Engine::Vector3::zero;
}

void ViewManager::ShowCharacters(const std::vector<std::string>& listIdInGames, bool isShow) {
    for (const std::string& id : listIdInGames) {
        // Uses Registered rather than CommandView, so ids without a view are passed over without a
        // warning.
        if (CharacterView* view = Registered(id))
            view->ShowCharacterModel3D(isShow);
    }
}

std::vector<std::pair<std::string, Engine::Ref<CharacterView>>> ViewManager::LiveViews() const {
    // A copy of the map's entries, so callers can run view methods that might change
    // characterViews without breaking their loop. The Refs in it can still become empty, so each
    // is tested before use.
    std::vector<std::pair<std::string, Engine::Ref<CharacterView>>> views;
    for (const auto& [id, view] : characterViews)
        views.emplace_back(id, view);
    return views;
}

void ViewManager::ResetAllStatusView() {
    for (const auto& [id, view] : LiveViews()) {
        if (CharacterView* live = view.Get())
            live->ResetAllStatusView();
    }
}

void ViewManager::ChangeBattleState(Define::BattleState state) {
    // The state is kept because Dispatch uses it to decide on health bars and
    // TransitionToNextBattle to choose the camera setting.
    battleState = state;
    if (state != Define::BattleState::IdleLoop)
        ActiveGroupButtonBattleBoss(false);
}

void ViewManager::ActiveGroupButtonBattleBoss(bool isActive) {
    if (ISceneBossBattle* screen = ISceneBossBattle::Instance())
        screen->ActiveGroupButton(isActive);
}

void ViewManager::ShowPlayerSkillWhenBattleBoss(const std::vector<std::string>& listIdPlayer, bool isShow) {
    // The screen's data is only filled when showing, and needs both a director and a screen. The
    // fighters' panels below are switched in either case.
    if (isShow && iCoreManager) {
        if (ISceneBossBattle* screen = ISceneBossBattle::Instance()) {
            Logic::ICoreManager& core = *iCoreManager;
            const std::vector<std::string> enemyBuffs = core.GetListTeamBuffIdByTeamId(Define::IdTeam::Enemy);
            const std::vector<std::string> playerBuffs =
                core.GetListTeamBuffIdByTeamId(Define::IdTeam::Player);
            const int64_t playerCp = core.GetCombatPowerByTeamId(Define::IdTeam::Player);
            const int64_t enemyCp = core.GetCombatPowerByTeamId(Define::IdTeam::Enemy);
            const Define::BattleState state = core.CurrentBattleState();
            const int stage = core.GetCurrentStageBattle();
            screen->InitData(enemyBuffs, playerBuffs, state, playerCp, enemyCp, stage);
        }
    }
    for (const std::string& id : listIdPlayer) {
        CharacterView* view = CommandView(id, "a skill panel");
        if (!view)
            continue;
        view->ShowPlayerViewInfo(isShow);
        // The bar is hidden both when the panel opens and when it closes; later damage can bring
        // it back.
        view->ShowCharacterBar(false);
    }
}

Engine::Task<void> ViewManager::ChangeEnvironment(int areaId) {
    StageSeams* stage = Stage(GetWorld());
    if (stage && stage->changeEnvironment)
        co_await stage->changeEnvironment(areaId);
}

// --- Routines -----------------------------------------------------------------------------------

Engine::RoutineHandle ViewManager::PlayCoroutine(Engine::Routine routine) {
    return StartCoroutine(std::move(routine));
}

void ViewManager::StopCorountineView(Engine::RoutineHandle handle) {
    if (handle)
        StopCoroutine(handle);
}

// --- Commands -----------------------------------------------------------------------------------

void ViewManager::DoAction(const Model::ActionBase& actionBase) {
    // What the HUD or the sound does with a command never reaches the logic's tick.
    Engine::Guarded(
        [&] {
            return "showing command " + std::to_string(static_cast<int>(actionBase.CharacterAction)) +
                   " of \"" + actionBase.CharacterActionId + "\"";
        },
        [&] { Dispatch(actionBase); });
}

void ViewManager::Dispatch(const Model::ActionBase& actionBase) {
    using namespace Model;
    using namespace Model::ActionNormal;
    const ActionCharacter kind = actionBase.CharacterAction;
    switch (kind) {
        case ActionCharacter::TransitionBattle:
        case ActionCharacter::RemoveModifyStat:
            return;
        // This kind and the stat change below address the affected fighters named in the command,
        // not CharacterActionId, so they are handled before the common lookup.
        case ActionCharacter::ActiveInstanceSkill:
            if (const auto* action = As<ActionActiveInstanceSkill>(actionBase)) {
                for (const std::string& id : action->ListCharBeAffect) {
                    if (CharacterView* view = CommandView(id, "a skill effect"))
                        view->DoActionActiveInstanceSkill(action->InstanceType);
                }
            }
            return;
        case ActionCharacter::AddModifyStat:
            if (const auto* action = As<ActionAddModifyStat>(actionBase)) {
                // Looked up once outside the loop, so a missing view gives one warning however
                // many stats the command lists.
                CharacterView* view = CommandView(action->CharBeAffect, "a stat change");
                for (Define::StatType stat : action->ListStatBonus) {
                    if (view)
                        view->DoActionAddModifyStat(stat);
                }
            }
            return;
        default:
            break;
    }
    // Kinds outside 0 to RemoveModifyStat are dropped before the lookup, so they cause no warning
    // about a missing view.
    if (static_cast<int>(kind) < 0 ||
        static_cast<int>(kind) > static_cast<int>(ActionCharacter::RemoveModifyStat))
        return;
    CharacterView* view = CommandView(actionBase.CharacterActionId, "a command");
    if (!view)
        return;
    FighterCommands::Dispatch(*view, actionBase);
    // The class is checked as well as the kind, so a mislabelled command does not change the bar.
    if (kind == ActionCharacter::TakeDamage && dynamic_cast<const Model::ActionTakeDamage*>(&actionBase)) {
        // In the idle fight a player fighter's bar stays hidden when hit.
        const bool playerInIdle = battleState == Define::BattleState::IdleLoop && view->CharacterModel() &&
                                  view->CharacterModel()->TeamId == Define::IdTeam::Player;
        view->ShowCharacterBar(!playerInIdle);
    }
}

// --- The walk between fights --------------------------------------------------------------------

Engine::Task<void> ViewManager::CameraMove(Engine::Vector3 target) {
    auto& cameraTarget = GetWorld().Get<Logic::CameraTarget>();
    // At a distance of 20 units the move takes 20 / 5 = 4 seconds, and the wait below becomes 4000
    // milliseconds.
    const float duration = Engine::Vector3::Distance(cameraTarget.GetPosition(), target) / CameraSpeed;
    Logic::CameraTarget* point = &cameraTarget;
    // A walk that starts while another one moves the camera takes the camera over.
    tweenMoveCamera.Kill();
    // Numbers the moves so that, after its wait, this one can tell whether a later move has taken
    // the camera over.
    const uint64_t move = ++cameraMoves;
    tweenMoveCamera = Engine::Tweens::To<Engine::Vector3>(
                          [point] { return point->GetPosition(); },
                          [point](Engine::Vector3 p) { point->SetPosition(p); }, target, duration)
                          .SetEase(Engine::Ease::Linear)
                          .SetTarget(*this);
    const Engine::CancellationToken token =
        cancellationTokenSource ? cancellationTokenSource->Token() : Engine::CancellationToken();
    Engine::Ref<ViewManager> self(this);
    co_await Engine::Delay(static_cast<double>(duration) * 1000.0, token);
    // If a newer move has begun, tweenMoveCamera belongs to it, and going on would end that tween
    // and put the camera at the old target.
    if (!self || move != cameraMoves)
        co_return;
    // The wait may end in the frame's task step, before the tween's last step.
    tweenMoveCamera.Kill(true);
    // Places the camera exactly on the target, whatever the tween's last step left.
    point->SetPosition(target);
}

Engine::Task<void> ViewManager::TransitionToNextBattle(
    std::vector<Model::ActionTransitionBattle> actionTransitionBattle, Engine::Vector3 nextBattleBase,
    bool isBossBattle) {
    Engine::Ref<ViewManager> self(this);
    isCancellationComplete = false;
    // One walk at a time: one still under way ends as cancelled.
    if (runningTransition)
        runningTransition->Cancel();
    auto source = std::make_shared<Engine::CancellationTokenSource>();
    // The two fields differ in lifetime: runningTransition is emptied when the walk ends, while
    // cancellationTokenSource goes on naming the newest walk. It must be set before CameraMove is
    // called, which takes its token from it.
    cancellationTokenSource = source;
    runningTransition = source;
    std::vector<Engine::Task<void>> work;
    for (const Model::ActionTransitionBattle& action : actionTransitionBattle) {
        CharacterView* view = CommandView(action.CharacterActionId, "a walk");
        if (!view)
            continue;
        // Equal start and goal leave the fighter where it stands instead of moving it to FromBase.
        if (!(action.FromBase == action.ToTarget))
            view->transform().SetPosition(action.FromBase);
        work.push_back(view->TransitionBattle(WalkSpeed, action.ToTarget));
    }
    StageSeams* stage = Stage(GetWorld());
    if (stage && stage->changeCameraSetting)
        stage->changeCameraSetting(StageSeams::CameraSetting::Moving);
    work.push_back(CameraMove(nextBattleBase));

    const Engine::CancellationToken ended = destroyCancellationToken();
    auto settled = Engine::WaitUntil(
        [&work, source] {
            // A cancelled walk ends the wait at once, even if some fighters' tasks have not
            // completed. Otherwise it lasts until the slowest task, the camera's included, is
            // done.
            if (source->IsCancellationRequested())
                return true;
            for (const Engine::Task<void>& task : work) {
                if (!task.IsCompleted())
                    return false;
            }
            return true;
        },
        ended);
    co_await settled;
    if (!self)
        co_return;
    // A newer walk may have put its own source here during the wait, and that one must not be
    // cleared.
    if (runningTransition == source)
        runningTransition = nullptr;
    if (source->IsCancellationRequested()) {
        // Only the newest walk reports its cancellation as complete. One that was replaced leaves
        // the flag alone, since its successor has reset it for itself.
        if (cancellationTokenSource == source)
            isCancellationComplete = true;
        co_return;
    }
    // Fetched again because the stage may have changed during the wait.
    stage = Stage(GetWorld());
    if (stage && stage->changeCameraSetting) {
        // A normal fight ignores the battle state; a boss fight uses the dungeon setting in the
        // Dungeon state and the plain boss setting in any other.
        const StageSeams::CameraSetting setting = !isBossBattle ? StageSeams::CameraSetting::NormalCombat
                                                  : battleState == Define::BattleState::Dungeon
                                                      ? StageSeams::CameraSetting::BossDungeonCombat
                                                      : StageSeams::CameraSetting::BossCombat;
        stage->changeCameraSetting(setting);
    }
}

Engine::Task<void> ViewManager::CancelTransitionBattle(
    std::vector<Model::ActionTransitionBattle> actionTransitionBattle) {
    Engine::Ref<ViewManager> self(this);
    // The camera stops where it is, without completing the tween, so it does not jump to the next
    // battle's base.
    tweenMoveCamera.Kill();
    tweenMoveCamera = {};
    for (const Model::ActionTransitionBattle& action : actionTransitionBattle) {
        if (CharacterView* view = CommandView(action.CharacterActionId, "a walk's cancel"))
            view->CancelTransitionBattle();
    }
    // Without a walk under way there is nothing to wait for.
    if (!runningTransition)
        co_return;
    // Keeps the cancelled source alive and comparable after the field changes. The wait below ends
    // when the walk clears the field or when a new walk puts its own source there.
    const std::shared_ptr<Engine::CancellationTokenSource> cancelled = runningTransition;
    cancelled->Cancel();
    // The walk ends at its next check, through its cancelled branch (isCancellationComplete).
    auto complete =
        Engine::WaitUntil([this, self, cancelled] { return !self || runningTransition != cancelled; },
                          destroyCancellationToken());
    co_await complete;
}

// --- Entrances and the forced stop -------------------------------------------------------------

Engine::Task<void> ViewManager::CinematicPhaseBoss(
    std::vector<std::shared_ptr<Model::CharacterModel>> listAllChar, std::vector<std::string> listIdBoss,
    Engine::Vector3 currentBattlePosition, int typeCinematic) {
    Engine::Ref<ViewManager> self(this);
    // All fighters are halted first, so the marks computed below are taken from standing players.
    for (const auto& model : listAllChar) {
        if (model)
            DoAction(Model::ActionStopMove(model->IdInGame));
    }
    std::vector<Engine::Vector3> noticePos;
    std::vector<std::string> players;
    for (const auto& model : listAllChar) {
        if (!model || model->TeamId != Define::IdTeam::Player)
            continue;
        CharacterView* view = CommandView(model->IdInGame, "a boss entrance");
        if (!view)
            continue;
        const float size = view->CharacterModel() ? view->CharacterModel()->Size : 0.0f;
        // The mark sits above the fighter by its size: a base at (3,0,1) and a Size of 2 give
        // (3,2,1).
        noticePos.push_back(view->GetLocatorTransform(BattleEffect::LocatorType::Base)->position() +
                            Engine::Vector3(0, size, 0));
        players.push_back(model->IdInGame);
    }
    // The players are visible during the cinematic; the bosses are shown only after it and the
    // extra wait.
    ShowCharacters(players, true);
    StageSeams* stage = Stage(GetWorld());
    if (stage && stage->startCinematicBossAsync)
        co_await stage->startCinematicBossAsync(std::move(noticePos), static_cast<int>(listIdBoss.size()),
                                                currentBattlePosition, typeCinematic);
    // The cinematic can outlast the manager, so this is tested before the destroy token is asked
    // for.
    if (!self)
        co_return;
    co_await Engine::Delay(EntranceWaitMs, destroyCancellationToken());
    if (!self)
        co_return;
    ShowCharacters(listIdBoss, true);
}

Engine::Task<void> ViewManager::CinematicPhaseTower(std::vector<std::string> listIdCharacter,
                                                    Engine::Vector3 currentBattlePosition) {
    Engine::Ref<ViewManager> self(this);
    StageSeams* stage = Stage(GetWorld());
    // With an empty slot only the fixed wait passes before the fighters appear.
    if (stage && stage->startCinematicTowerAsync)
        co_await stage->startCinematicTowerAsync(currentBattlePosition);
    if (!self)
        co_return;
    co_await Engine::Delay(EntranceWaitMs, destroyCancellationToken());
    if (!self)
        co_return;
    ShowCharacters(listIdCharacter, true);
}

// This is no coroutine: all of the stopping is done before it returns, and the task it hands back
// is already completed.
Engine::Task<void> ViewManager::ForceStopGame() {
    for (const auto& [id, view] : LiveViews()) {
        CharacterView* live = view.Get();
        if (!live)
            continue;
        // The stop commands go straight to the view, past Dispatch and its guard. They come before
        // StopAllCoroutines, so each view handles its own stop first.
        live->DoActionStopSkill(Model::ActionNormal::ActionStopSkill(id));
        live->DoActionStopAttack(Model::ActionNormal::ActionStopAttack(id));
    }
    StopAllCoroutines();
    if (auto* sounds = External::SoundManager::SoundManager::Instance())
        sounds->ForceStopBgm();
    Utils::InternalResourceManager::ForceStop();
    // The sound, effect and pool managers may each be absent, and a missing one does not keep the
    // others from being stopped.
    if (auto* effects = External::Effect::EffectManager::Instance())
        effects->ForceStopAll();
    if (auto* pools = External::PoolManager::Instance())
        pools->ClearAllCached();
    return Engine::CompletedTask();
}

}  // namespace Brennic::Game::View
