// The director's modes: its creation, Init, the fight requests with their cancel handshake, the
// formation changes, the fight sequences, the stat and equipment updates, the restart stop and the
// cheat code.
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "battle/logic/director/BattleSeams.h"
#include "battle/logic/director/CampaignArea.h"
#include "battle/logic/director/CoreManager.h"
#include "battle/logic/ground/CameraTarget.h"
#include "battle/logic/ground/IViewManager.h"
#include "framework/scenes/SceneManager.h"
#include "framework/sound/SoundManager.h"
#include "model/battle/AreaManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/skills/SkillManager.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

using Define::BattleState;
using Define::IdTeam;
using Rpg::Utils::Utilities;

// Compared as it stands with the scene stack's current view in WaitBossBattleScreen. The boss,
// dungeon and tower fights all wait behind this one screen, so a different name here would hold up
// all three.
constexpr std::string_view kSceneBattleBoss = "s_battleBoss";
// How far the dungeon fight stands from the road's start.
constexpr float kDungeonDistance = 15.0f;
// The environment id of the dungeon's scenery.
constexpr int kDungeonEnvironment = -5;

void SetSubLoading(bool isActive) {
    BattleSeams::SetSubLoadingState(isActive);
}

// Each call advances the quest type by exactly one, so a request calls it once per started fight.
void QuestProgress(Server::Enum::QuestType type) {
    BattleSeams::UpdateQuestProgress(type, 1);
}

void MoveCameraTarget(const Engine::Vector3& position) {
    Engine::World::Current().Get<CameraTarget>().SetPosition(position);
}

// Logs the failure of a request or sequence and hands it back.
std::exception_ptr LogFailure(std::string_view what, std::exception_ptr failure) {
    // The namespace qualifier matters: without it the name would resolve to this very helper,
    // which would call itself without end.
    Engine::LogFailure(what, failure);
    return failure;
}

}  // namespace

// --- Creation, Init ----------------------------------------------------------------------------------

void CoreManager::OnSingletonAwake() {
    // These settings belong to the world's clock and not to a single fight, so they are made once
    // as the director awakes.
    Engine::Time& time = GetWorld().time();
    time.targetFrameRate = 30;
    time.vSyncCount = 0;
    time.sleepTimeout = -1;
}

// Brings the director back to an empty field, lets the view load its data and then asks for the
// first idle fight. It can run again on a used director, because grid, fighters, buffs, triggers
// and request flags are all reset before anything new is spawned.
Engine::Task<void> CoreManager::Init() {
    if (!viewManager)
        throw std::logic_error("the battle director has no view");
    CampaignArea::RefreshData(Config(), data.SaveData);
    battleGrid.RemoveAllState();
    battleGrid.SetNewBasePosition(0);
    // The table owns the fighters and the list beside it holds plain pointers to them, so both are
    // emptied together. Clearing only the table would leave the list pointing at destroyed
    // fighters.
    currentCharacters.Clear();
    fighters.clear();
    PlayerTeamBuffManager.ResetData();
    EnemyTeamBuffManager.ResetData();
    currentPlayerFormation.clear();
    ClearEventTriggerPassive();
    isCancelBattleComplete = false;
    // Has to be down before the idle request at the end, which gives up at once while a request is
    // marked as waiting.
    isWaitingBattle = false;
    if (data.SaveData && !data.SaveData->formation.formationHeroes.empty())
        SpawnPlayerCharacter(data.SaveData->formation.formationHeroes);
    co_await WhileAlive(viewManager->InitData());
    // Not awaited: Init finishes while the request may still be changing the map, and a failure
    // there is logged by the request and does not reach Init's caller.
    RequestIdleBattle(true);
}

// --- The cancel handshake and the one owner of the fighters ------------------------------------------

Engine::Task<void> CoreManager::BeginPreparation() {
    // The gate that lets one request, formation change or stop at a time touch the fighters. A
    // caller waits until the flag is down and raises it with no further wait in between. Whoever
    // gets through must call EndPreparation on every path, failures included, or later callers
    // wait until the director is destroyed.
    auto turn = Engine::WaitUntil([this] { return !preparing; }, destroyCancellationToken());
    co_await turn;
    preparing = true;
}

void CoreManager::EndPreparation() {
    preparing = false;
}

// Signals the cancel and then waits until the running sequence has really ended, so that the
// caller can remove fighters that the old fight was still using. With throughCancelBattle the
// players' skill display is hidden as well; without it only the token is cancelled. Call it while
// holding the preparation gate, so that no other request starts a sequence during the wait.
Engine::Task<void> CoreManager::CancelRunningSequence(bool throughCancelBattle) {
    if (throughCancelBattle)
        CancelBattle();
    else if (cancellationBattle)
        cancellationBattle->Cancel();
    // The local copy keeps this sequence's record alive and fixed during the wait, even if the
    // member is pointed at another one. The predicate refers to the local, which lives in the
    // coroutine's frame.
    const std::shared_ptr<FightSequence> running = runningSequence;
    if (!running || running->ended)
        co_return;
    auto woundDown = Engine::WaitUntil([&running] { return running->ended; }, destroyCancellationToken());
    co_await woundDown;
}

// A cancelled source stays cancelled, so each new sequence needs a fresh one. Make it after the
// old sequence has ended and before StartSequence, which takes its token from whatever source is
// current.
void CoreManager::NewCancellationSource() {
    cancellationBattle = std::make_shared<Engine::CancellationTokenSource>();
}

void CoreManager::StartSequence(SequenceMethod method) {
    auto sequence = std::make_shared<FightSequence>();
    runningSequence = sequence;
    ++sequencesRunning;
    // The token is taken once, at the start. Replacing the source later does not affect a sequence
    // already under way, and with no source at all the sequence gets a default token.
    const Engine::CancellationToken token =
        cancellationBattle ? cancellationBattle->Token() : Engine::CancellationToken();
    // The sequence runs to its first wait inside this call; its watcher then carries it.
    Engine::Forget(WatchSequence(sequence, (this->*method)(token)));
}

// Safe to call twice for the same sequence: the ended flag makes the counter fall once for each
// time StartSequence raised it. Raising the flag is also what releases a caller waiting in
// CancelRunningSequence.
void CoreManager::EndSequence(FightSequence& sequence) {
    if (sequence.ended)
        return;
    sequence.ended = true;
    --sequencesRunning;
}

// Carries a sequence to its end and does the bookkeeping whether it returned or threw. Nobody
// awaits this watcher, so it keeps the failure, logs it and does not throw it on. The sequence
// record is shared because it may have to outlive the director.
Engine::Task<void> CoreManager::WatchSequence(std::shared_ptr<FightSequence> sequence,
                                              Engine::Task<void> task) {
    const Engine::Ref<CoreManager> self(this);
    std::exception_ptr failure;
    try {
        co_await task;
    } catch (...) {
        failure = std::current_exception();
    }
    // A sequence that ends because the director goes touches nothing of it.
    if (!self) {
        sequence->ended = true;
        co_return;
    }
    // Comes before the failure is looked at, so that a request waiting for this sequence is
    // released even when the sequence threw.
    EndSequence(*sequence);
    if (!failure)
        co_return;
    LogFailure("The fight sequence", failure);
    // A sequence that handed its fight over no longer owns anything here; one that still did leaves
    // the director ready for the next request.
    if (runningSequence != sequence)
        co_return;
    isCancelBattleComplete = true;
    ClearEventTriggerPassive();
    Utilities::SetTimeScaleGamePlay(1);
}

// Waits for a view's task, but no longer than the director lives: the wait polls for completion
// under the destroy token, so a view that never finishes cannot hold a coroutine of a destroyed
// director. The task is taken by value because the polling lambda refers to it across the wait.
Engine::Task<void> CoreManager::WhileAlive(Engine::Task<void> task) {
    // A view that hands back no task has nothing under way.
    if (!task.Valid())
        co_return;
    if (!task.IsCompleted()) {
        auto done = Engine::WaitUntil([&task] { return task.IsCompleted(); }, destroyCancellationToken());
        co_await done;
    }
    task.Result();
}

// Only sends the signal and returns at once; the sequence may still run until it next looks at its
// token. Code that needs the fight to be over has to go through CancelRunningSequence.
void CoreManager::CancelBattle() {
    ShowPlayerSkillWhenBattleBoss(false);
    if (cancellationBattle)
        cancellationBattle->Cancel();
}

// --- Requests ----------------------------------------------------------------------------------------

void CoreManager::RequestIdleBattle(bool isNeedLoadMap) {
    Engine::Forget(IdleRequest(isNeedLoadMap));
}

// Unlike the boss, dungeon and tower requests, this one is started without an awaiting caller, so
// failures are logged and cleaned up here instead of being thrown on. It stops the current fight,
// returns to the road's start if needed, optionally changes the map and starts the idle loop.
Engine::Task<void> CoreManager::IdleRequest(bool isNeedLoadMap) {
    SetSubLoading(true);
    if (isWaitingBattle)
        co_return;
    // The director can be destroyed during any of the waits below. This reference tells afterwards
    // whether its members may still be touched.
    const Engine::Ref<CoreManager> self(this);
    isWaitingBattle = true;
    ClearEventTriggerPassive();
    bool holding = false;
    std::exception_ptr failure;
    try {
        co_await BeginPreparation();
        // Records that the gate is ours. If the wait for it failed, the gate may belong to another
        // request, and opening it in the cleanup would let two preparations run together.
        holding = true;
        co_await CancelRunningSequence(true);
        // Dungeon and tower requests place their fights relative to the world's origin, away from
        // where the road had got to, so leaving them resets camera target, battle position and
        // players. Coming from an idle or boss fight, the position is kept and the road goes on
        // from there.
        if (stateBattle == BattleState::Dungeon || stateBattle == BattleState::Tower) {
            MoveCameraTarget(Engine::Vector3::zero);
            currentBattlePosition = Engine::Vector3::zero;
            ResetPositionPlayer();
        }
        if (isNeedLoadMap)
            co_await RequestChangeEnvironment(AreaManager::Instance().NextArea());
        SetSubLoading(false);
        isWaitingBattle = false;
        NewCancellationSource();
        StartSequence(&CoreManager::CoreIdleLoop);
        // The gate opens only after the sequence has started, so the next request in line finds it
        // as the running sequence and can cancel it.
        EndPreparation();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure || !self)
        co_return;
    LogFailure("The idle fight request", failure);
    SetSubLoading(false);
    isWaitingBattle = false;
    if (holding)
        EndPreparation();
}

// Gives false at once if another request is waiting, and true only after the fight has been
// prepared and its sequence started. A failure in between reaches the caller as an exception.
Engine::Task<bool> CoreManager::RequestBossBattleAsync(bool isNeedLoadMap) {
    if (isWaitingBattle)
        co_return false;
    LogStartCampaignAnalytic();
    // Raised before the first wait, so a second request made while this one is still preparing is
    // turned away.
    isWaitingBattle = true;
    countLoadingTime = FixedTime();
    // The steps are a coroutine whose captures live in the closure object. PrepareFight takes that
    // closure by value and keeps it in its own frame, so the captures stay valid across the map
    // change.
    co_await PrepareFight("The boss fight request", false, [this, isNeedLoadMap]() -> Engine::Task<void> {
        battleId = data.SaveData ? data.SaveData->other.battleId : std::string();
        if (isNeedLoadMap)
            co_await RequestChangeEnvironment(AreaManager::Instance().NextArea());
        // The team is rebuilt from the saved formation after the map change, so the boss fight
        // starts with new fighters and not with those worn down by the idle loop.
        RemoveAllCharacter();
        if (data.SaveData)
            SpawnPlayerCharacter(data.SaveData->formation.formationHeroes);
        StartSequence(&CoreManager::CoreBossLoop);
        QuestProgress(Server::Enum::QuestType::ChallengeBoss);
    });
    co_return true;
}

Engine::Task<bool> CoreManager::RequestDungeonBattle(std::string dungeonBossId) {
    if (isWaitingBattle)
        co_return false;
    isWaitingBattle = true;
    // Kept in a member because the steps run later, after the wait for the gate and the cancel,
    // and look up the formation by it.
    bossDungeonId = std::move(dungeonBossId);
    countLoadingTime = FixedTime();
    BattleSeams::EnableBattleCamera(true);
    co_await PrepareFight("The dungeon fight request", true, [this]() -> Engine::Task<void> {
        battleId = data.SaveData ? data.SaveData->other.battleId : std::string();
        battleGrid.RemoveAllState();
        timeBattle = 0;
        MoveCameraTarget(Engine::Vector3::zero);
        currentBattlePosition = Engine::Vector3::zero;
        co_await RequestChangeEnvironment(kDungeonEnvironment);
        RemoveAllCharacter();
        // The position was set to zero above, so the fight ends up 15 units along the forward axis
        // and the grid takes its base from the resulting z. The players are spawned only
        // afterwards and are then placed by ResetPositionPlayer.
        currentBattlePosition = currentBattlePosition + Engine::Vector3::forward * kDungeonDistance;
        battleGrid.SetNewBasePosition(currentBattlePosition.z);
        if (!data.SaveData)
            throw std::logic_error("the battle has no player document");
        const auto formation = data.SaveData->dungeon.formations.find(bossDungeonId);
        // Each dungeon boss has a formation of its own in the save. A missing one throws, which
        // PrepareFight turns into its cleanup and passes on to the requester; the previous
        // fighters are already gone by then.
        if (formation == data.SaveData->dungeon.formations.end())
            throw std::out_of_range("the player has no dungeon formation for the boss \"" + bossDungeonId +
                                    "\"");
        SpawnPlayerCharacter(formation->second);
        ResetPositionPlayer();
        StartSequence(&CoreManager::CoreDungeonBattle);
    });
    co_return true;
}

Engine::Task<bool> CoreManager::RequestTowerBattle(Define::TowerType tower) {
    if (isWaitingBattle)
        co_return false;
    isWaitingBattle = true;
    towerType = tower;
    countLoadingTime = FixedTime();
    co_await PrepareFight("The tower fight request", true, [this]() -> Engine::Task<void> {
        MoveCameraTarget(Engine::Vector3::zero);
        currentBattlePosition = Engine::Vector3::zero;
        // The tower type's number doubles as the environment id, so changing the enum's values
        // would change which scenery is loaded.
        co_await RequestChangeEnvironment(static_cast<int>(towerType));
        battleId = data.SaveData ? data.SaveData->other.battleId : std::string();
        battleGrid.RemoveAllState();
        timeBattle = 0;
        RemoveAllCharacter();
        StartSequence(&CoreManager::CoreTowerBattle);
        QuestProgress(Server::Enum::QuestType::StartTowerBattle);
    });
    co_return true;
}

// The frame shared by boss, dungeon and tower requests: take the gate, stop the old fight, make a
// new cancel source, run the mode's own steps, then release. The steps must start the sequence
// themselves. The name for the log is a view that is read after the waits, so callers have to pass
// text that outlives them, such as a literal.
Engine::Task<void> CoreManager::PrepareFight(std::string_view what, bool throughCancelBattle,
                                             std::function<Engine::Task<void>()> steps) {
    const Engine::Ref<CoreManager> self(this);
    SetSubLoading(true);
    ClearEventTriggerPassive();
    bool holding = false;
    std::exception_ptr failure;
    try {
        // Also the wait for a formation change, which prepares like a request.
        co_await BeginPreparation();
        holding = true;
        co_await CancelRunningSequence(throughCancelBattle);
        NewCancellationSource();
        co_await steps();
        PlayBattleSound();
        isWaitingBattle = false;
        EndPreparation();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        LogFailure(what, failure);
        PrepareFailed(holding);
    }
    // Thrown outside the catch block and after the cleanup, so the requester sees the failure only
    // once the director can take another request. If the director is gone, the failure is passed
    // on without touching any member.
    std::rethrow_exception(failure);
}

void CoreManager::PrepareFailed(bool holding) {
    SetSubLoading(false);
    isWaitingBattle = false;
    // The source made for a sequence that never started watches nothing.
    if (!IsSequenceRunning())
        cancellationBattle = nullptr;
    isCancelBattleComplete = true;
    if (holding)
        EndPreparation();
}

// A repeated call during a change returns at once and does not queue another. Outside the idle
// mode the camera and battle position go back to zero and the campaign scenery is loaded first,
// since the change always ends in the idle loop.
Engine::Task<void> CoreManager::RequestChangeFormationPlayer() {
    if (changingFormation > 0)
        co_return;
    ClearEventTriggerPassive();
    const bool changed = co_await RunFormationChange([this]() -> Engine::Task<void> {
        if (stateBattle != BattleState::IdleLoop) {
            MoveCameraTarget(Engine::Vector3::zero);
            currentBattlePosition = Engine::Vector3::zero;
            co_await RequestChangeEnvironment(AreaManager::Instance().NextArea());
        }
        co_await ChangeFormationSteps();
    });
    if (!changed)
        co_return;
    // ChangeFormation may have queued further changes behind this one. The caller is held until
    // the counter is back at zero, so it sees the last team and not one about to be replaced.
    auto done = Engine::WaitUntil([this] { return changingFormation == 0; }, destroyCancellationToken());
    co_await done;
}

Engine::Task<void> CoreManager::ChangeFormation() {
    co_await RunFormationChange([this] { return ChangeFormationSteps(); });
}

// Runs the steps behind the gate and reports success as a bool; a failure is logged here and not
// thrown on. The count goes up before the wait for the gate, so a change that is still queued
// already counts as under way.
Engine::Task<bool> CoreManager::RunFormationChange(std::function<Engine::Task<void>()> steps) {
    const Engine::Ref<CoreManager> self(this);
    ++changingFormation;
    bool holding = false;
    std::exception_ptr failure;
    try {
        co_await BeginPreparation();
        holding = true;
        co_await steps();
    } catch (...) {
        failure = std::current_exception();
    }
    if (!self)
        co_return false;
    if (holding)
        EndPreparation();
    --changingFormation;
    if (failure)
        LogFailure("The formation change", failure);
    co_return !failure;
}

// The order matters: the old sequence must have ended before its fighters are removed, and the new
// source must exist before the idle loop takes its token. Expects the gate to be held by
// RunFormationChange.
Engine::Task<void> CoreManager::ChangeFormationSteps() {
    co_await CancelRunningSequence(false);
    RemoveAllCharacter();
    if (data.SaveData)
        SpawnPlayerCharacter(data.SaveData->formation.formationHeroes);
    NewCancellationSource();
    StartSequence(&CoreManager::CoreIdleLoop);
}

Engine::Task<void> CoreManager::RequestChangeEnvironment(int area) {
    co_await WhileAlive(viewManager->ChangeEnvironment(area));
}

Engine::Task<void> CoreManager::ForceStopGame() {
    const Engine::Ref<CoreManager> self(this);
    // Behind any request that prepares, so that nothing it starts outlives the stop.
    co_await BeginPreparation();
    std::exception_ptr failure;
    try {
        co_await CancelRunningSequence(false);
        co_await WhileAlive(viewManager->ForceStopGame());
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        EndPreparation();
    if (failure)
        std::rethrow_exception(failure);
}

// --- The fight sequences -----------------------------------------------------------------------------

Engine::Task<void> CoreManager::CoreIdleLoop(Engine::CancellationToken token) {
    StateBattle(BattleState::IdleLoop);
    Utilities::SetTimeScaleGamePlay(1);
    InitDataView();
    ShowPlayerSkillWhenBattleBoss(false);
    timeBattle = 0;
    isCancelBattleComplete = false;
    while (true) {
        if (stateBattle != BattleState::IdleLoop || token.IsCancellationRequested())
            co_return;
        battleGrid.RemoveAllState();
        RemoveAllEnemyFromCurrentCharacter();
        if (token.IsCancellationRequested()) {
            isCancelBattleComplete = true;
            co_return;
        }
        RespawnCharacter();
        InitDataView();
        UpdateTeamBuff();
        InitDataCharacter();
        co_await TransitionToBattleGrid(token);
        co_await Battle(token);
    }
}

// Returns normally on cancellation too, so that a request replacing this fight does not wait for a
// screen that may never open. Callers therefore have to check the token afterwards.
Engine::Task<void> CoreManager::WaitBossBattleScreen(Engine::CancellationToken token) {
    // Without a screen stack (a headless fight) the fight needs no screen.
    auto onTop = Engine::WaitUntil(
        [&token] {
            const auto* scenes = Rpg::SceneManager::SceneManager::Instance();
            return token.IsCancellationRequested() || !scenes || scenes->CurrentSceneView == kSceneBattleBoss;
        },
        destroyCancellationToken());
    co_await onTop;
}

// The common tail of boss, dungeon and tower fights: one battle, with no repeat as in the idle
// loop. The players' skill display is switched on only once the walk to the grid is over.
Engine::Task<void> CoreManager::FightSteps(Engine::CancellationToken token) {
    UpdateTeamBuff();
    InitDataCharacter();
    co_await TransitionToBattleGrid(token);
    ShowPlayerSkillWhenBattleBoss(true);
    co_await Battle(token);
}

Engine::Task<void> CoreManager::CoreBossLoop(Engine::CancellationToken token) {
    co_await WaitBossBattleScreen(token);
    // Checked before the mode is set, so a boss fight cancelled while waiting for its screen
    // leaves the previous mode in place.
    if (token.IsCancellationRequested()) {
        isCancelBattleComplete = true;
        co_return;
    }
    StateBattle(BattleState::BossLoop);
    isCancelBattleComplete = false;
    // The boss fight begins where the camera target stands now, while a dungeon or tower fight
    // uses the position its request has set.
    currentBattlePosition = GetWorld().Get<CameraTarget>().GetPosition();
    battleGrid.RemoveAllState();
    timeBattle = 0;
    InitDataView();
    co_await TransitionToPhaseBossBattleGrid();
    co_await FightSteps(token);
}

Engine::Task<bool> CoreManager::EnterBossScreen(Engine::CancellationToken token, BattleState state) {
    co_await WaitBossBattleScreen(token);
    // The mode is set even when the wait ended by cancellation. The request has already moved the
    // battle position by then, and IdleRequest relies on this mode to know that it must move it
    // back.
    StateBattle(state);
    if (token.IsCancellationRequested()) {
        isCancelBattleComplete = true;
        co_return false;
    }
    isCancelBattleComplete = false;
    co_return true;
}

Engine::Task<void> CoreManager::CoreDungeonBattle(Engine::CancellationToken token) {
    // Named: GCC 12 ends a task awaited as a temporary inside a condition before it resumes.
    Engine::Task<bool> entering = EnterBossScreen(token, BattleState::Dungeon);
    if (!co_await entering)
        co_return;
    InitDataView();
    co_await TransitionToDungeonBattleGrid();
    co_await FightSteps(token);
}

Engine::Task<void> CoreManager::CoreTowerBattle(Engine::CancellationToken token) {
    Engine::Task<bool> entering = EnterBossScreen(token, BattleState::Tower);
    if (!co_await entering)
        co_return;
    co_await TransitionToPhaseTowerBattleGrid();
    co_await FightSteps(token);
}

void CoreManager::PlayBattleSound() {
    using External::SoundManager::SoundManager;
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    sound->SetBgm(SoundManager::BgmId::Battle);
    sound->SetFxMixerState(SoundManager::MixerGroupId::EnemyTeam, SoundManager::MixerGroupState::On);
    sound->SetFxMixerState(SoundManager::MixerGroupId::MyTeam, SoundManager::MixerGroupState::On);
}

float CoreManager::FixedTime() const {
    return static_cast<float>(GetWorld().time().time);
}

// --- Stats, equipment, the cheat code ----------------------------------------------------------------

void CoreManager::RequestUpdateStatPlayer() {
    if (!data.SaveData)
        return;
    const Server::SaveModel::User& save = *data.SaveData;
    const Server::ConfigAll& config = Config();
    for (const std::string& cardId : save.formation.formationHeroes) {
        if (cardId.empty())
            continue;
        const auto card = save.inventory.characterCards.find(cardId);
        if (card == save.inventory.characterCards.end())
            continue;
        for (auto& [id, character] : currentCharacters) {
            if (character->MyTeam.TeamId != IdTeam::Player ||
                character->Model.IdInInventory != card->second.genId)
                continue;
            character->Model.Level(card->second.level, config, Skills());
            character->Model.Star = card->second.star;
            // Comes after level and star, because the base stats are worked out from the model as
            // it stands at this moment.
            character->CharacterStat().baseStat.UpdateStatNormalCharacter(character->Model, config);
        }
    }
    for (auto& [id, character] : currentCharacters) {
        if (!character->Model.IsMainChar())
            continue;
        character->Model.Level(save.mainCharacter.level, config, Skills());
        character->CharacterStat().baseStat.UpdateStatNormalCharacter(character->Model, config);
    }
}

// Finds the first main character in the player's formation, renews its model from the save and
// then tells the view hook, if one is set. The hook comes last so that it receives the new
// equipment, and the search stops there.
void CoreManager::UpdateMainCharEquipments() {
    if (!data.SaveData)
        return;
    const Server::SaveModel::User& save = *data.SaveData;
    for (const auto& slot : currentPlayerFormation) {
        if (!slot)
            continue;
        Character* character = FindCharacter(GetIdNameForCharacter(IdTeam::Player, slot->CharacterId));
        if (!character || !character->Model.IsMainChar())
            continue;
        character->Model.UpdateCharacterOutside(save.mainCharacter);
        character->Model.UpdateEquipmentForMainCharacter(save.mainCharacter, save.inventory.equipmentCards,
                                                         Config(), Skills());
        if (const auto& hook = BattleSeams::Current().change3DModel)
            Engine::Guarded("the main character's new looks",
                            [&] { hook(character->Model.IdInGame, character->SharedModel()); });
        return;
    }
}

void CoreManager::InputCheatCode(const std::string& cheatCode) {
    if (cheatCode.empty())
        return;
    std::vector<std::string> words;
    size_t start = 0;
    while (true) {
        // Every single space separates, so two in a row produce an empty word. "warpregion 3  2"
        // with a double space gives four words and is ignored by the count check.
        const size_t space = cheatCode.find(' ', start);
        words.push_back(
            cheatCode.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos)
            break;
        start = space + 1;
    }
    if (words.size() != 3)
        return;
    std::string command = words[0];
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII text.
    for (char& c : command)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (command != "warpregion")
        return;
    int numbers[2] = {};
    for (int i = 0; i < 2; ++i) {
        std::istringstream in(words[static_cast<size_t>(i) + 1]);
        // The whole word has to be a number: "3" reads to the end and passes, while "3x" leaves a
        // character over and is refused, as are an empty word and a value too large for an int.
        if (!(in >> numbers[i]) || !in.eof())
            return;
    }
    // With "WarpRegion 3 2" the area is 3; the second number must be valid but goes only into the
    // log line.
    const int area = numbers[0];
    Engine::Log::Info("force change area " + std::to_string(area) + " " + std::to_string(numbers[1]));
    CampaignArea::RefreshData(Config(), data.SaveData);
    Engine::Forget(ChangeFormation());
    Engine::Forget(viewManager->ChangeEnvironment(area));
}

}  // namespace Brennic::Game::Logic
