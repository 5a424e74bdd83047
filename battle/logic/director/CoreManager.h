#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/logic/director/TeamBuffManager.h"
#include "battle/logic/director/TextReadings.h"
#include "battle/logic/fighter/Character.h"
#include "battle/logic/fighter/SkillChoices.h"
#include "battle/logic/ground/BattleGrid.h"
#include "battle/logic/ground/ICoreManager.h"
#include "model/battle/BattleDefine.h"
#include "model/battle/CharacterInfo.h"
#include "model/request/BattleRequests.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/math/Vector3.h"

namespace Brennic::Game::View {
class IViewManager;
}

namespace Brennic::Rpg::SceneManager {
class Data;
}

namespace Brennic::Game::Logic {

// The battle director, a component of the battle scene: it owns the fighter table, the grid, the two
// team-buff managers and the player's formation as last spawned, and builds every fight's fighters
// from the documents it was given. `Instance()` is the director of the loaded battle scene.
//
// This part holds the roster: spawning the player's formation, enemy waves and the dungeon boss
// with their in-game ids, slots and cells, removing them, showing them, lining the player team up
// by kind, the respawn of the next idle wave 60 units on, team buffs, readying every fighter and the
// teams' combat power. A spawn first builds every model of its list and only then adds the fighters,
// so a list naming a row or skill the documents lack adds nobody; it throws an exception naming the
// id, and the table stays usable for the next spawn. Main thread only.
class CoreManager final : public Engine::SingletonComponent<CoreManager, Engine::SingletonPolicy::TakeOver,
                                                            Engine::SingletonLifetime::Scene>,
                          public ICoreManager {
public:
    // The places of a formation or an enemy wave.
    static constexpr size_t MaxSlot = 5;

    // What the scene context injects before the director is used: the view and the documents.
    void Setup(View::IViewManager& view, const BattleData& data);

    // --- ICoreManager ---------------------------------------------------------------------------
    int GetCurrentStageBattle() override;
    void CollectRandomCharacterByTeamId(Define::IdTeam idTeam, int amount,
                                        const std::string& characterContainId,
                                        std::vector<Character*>& out) override;
    int GetTotalAllianceDeadByTeamId(Define::IdTeam teamId) override;
    CharacterTable& GetCurrentCharacters() override { return currentCharacters; }
    // Nothing outside a dungeon fight, for a fighter that is not a fallen enemy, or at the last level;
    // an id the table lacks is logged and ignored.
    void LevelUpBossDungeon(const std::string& idCharacter) override;
    bool RequestPlaySkill(const std::string& idCharacter, Define::IdTeam teamId) override;
    BattleGrid& GetBattleGrid() override { return battleGrid; }
    std::vector<Character*> GetListCharacterByTeamId(Define::IdTeam idTeam) override;
    void CollectCharactersByTeamId(Define::IdTeam idTeam, std::vector<Character*>& out) override;
    void ChangeTargetAllTeamToCharId(Define::IdTeam teamTarget, Character& target) override;
    void ResetTargetAllTeam(Define::IdTeam teamTarget, bool needClearTarget) override;
    int GetTotalCharacterByTeamId(Define::IdTeam idTeam) override;
    bool RequestAutoPlaySkill(const std::string& characterId) override;
    const std::vector<std::string>& GetListTeamBuffIdByTeamId(Define::IdTeam idTeam) override;
    // A subscriber naming a kind outside the kinds of event is logged and left out for that kind.
    void RegisterPassive(std::shared_ptr<IRegisterPassive> iRegister) override;
    void UnRegisterPassive(IRegisterPassive& iRegister) override;
    void ActiveTriggerPassive(const EventTriggerPassiveSkill& eventBase) override;
    int64_t GetCombatPowerByTeamId(Define::IdTeam idTeam) override;
    void ResetDataCurrentCharacters(bool haveResetReport) override;
    const BattleData& GetBattleData() override { return data; }
    std::shared_ptr<Model::LogicBaseStatus> CreateLogicStatus(
        const std::shared_ptr<const Model::BaseStatus>& status, Character& caster,
        Character& characterTake) override;
    std::shared_ptr<IRegisterPassive> CreatePassiveTrigger(
        std::shared_ptr<const Model::BaseTriggerPassiveSkill> baseTrigger, Character& owner,
        std::string idPassive) override;

    // --- Queries outside the interface ----------------------------------------------------------
    // The living fighters of each team (by their model's team), in one walk of the table: the
    // battle loop's check at every tick.
    struct LivingCounts {
        int player = 0;
        int enemy = 0;
    };
    LivingCounts CountLivingByTeam() const;
    // The fighters of the table in table order, as a list kept beside it (the battle loop's ticks walk
    // it); valid until the table changes.
    const std::vector<Character*>& Fighters() const { return fighters; }
    // Every boss fighter of the table, dead or alive, in table order.
    std::vector<Character*> GetListBoss();
    // Shows (or hides) the player team's skill panels of the boss-battle screen, by the ids of the
    // player team in table order.
    void ShowPlayerSkillWhenBattleBoss(bool isShow);
    // Empties the passive-trigger registry: no trigger fires any more (the end of a fight is decided,
    // or a new request begins). A dispatch under way goes on over its copy.
    void ClearEventTriggerPassive();
    // The number of registrations of that kind.
    size_t CountTriggerPassive(Define::PassiveSkillType type) const;

    // --- Roster ---------------------------------------------------------------------------------
    // Fills the formation list from hero card ids in formation order ("main00" for the main
    // character, empty ids for empty slots) and adds the player team. The list must be empty (a
    // fresh director, or after RemoveAllCharacter). Places after the fifth, and a hero (or card)
    // named a second time, are logged and left empty.
    void SpawnPlayerCharacter(const std::vector<std::string>& listCharacterCardId);
    // Adds an enemy wave: the entry at index i stands on enemy slot i; empty entries are empty slots.
    // Entries after the fifth are logged and skipped.
    void SpawnEnemyCharacter(const std::vector<std::optional<Model::CharacterInfo>>& listCharacterModelId);
    // Adds the dungeon boss at level 1 on enemy slot 3.
    void SpawnDungeonBossCharacter(const std::string& dungeonBossId);
    // Creates the fighter of `modelChar`, resets it, sets its team tags, puts it on the centre of its
    // slot's cell (marked Using) and adds it to the table. An id already in the table throws
    // std::invalid_argument and adds nothing.
    Character& AddNewCharacter(std::shared_ptr<Model::CharacterModel> modelChar);
    // "Player_<id>" or "Enemy_<id>".
    static std::string GetIdNameForCharacter(Define::IdTeam idTeam, std::string_view characterId);

    // Removes the enemy team from the table and the view (one call with every id, in table order).
    void RemoveAllEnemyFromCurrentCharacter();
    // Empties the table, the formation list and the view; every cell Free and the grid moved to the
    // camera target's position, which becomes the fight's base.
    void RemoveAllCharacter();
    // Shows every fighter of the table in the view, in table order.
    void InitDataView();
    // Lines the player team up in its melee and ranged rows of the grid as it stands, 15 units
    // behind, in table order within each kind, and resets each player fighter.
    void ResetPositionPlayer();
    // The next idle wave: the base 60 units forward, a new wave of the current stage, every fighter
    // reset.
    void RespawnCharacter();
    void UpdateTeamBuff();
    // Readies every fighter for the fight with its team's buffs and sums each team's combat power.
    void InitDataCharacter();

    // --- State ----------------------------------------------------------------------------------
    Define::BattleState StateBattle() const { return stateBattle; }
    // Stores the mode and tells the view.
    void StateBattle(Define::BattleState value);
    const Engine::Vector3& CurrentBattlePosition() const { return currentBattlePosition; }
    void CurrentBattlePosition(const Engine::Vector3& position) { currentBattlePosition = position; }
    // The formation as last spawned, one entry per slot (empty for an empty slot).
    const std::vector<std::optional<Model::CharacterInfo>>& CurrentPlayerFormation() const {
        return currentPlayerFormation;
    }
    Character* FindCharacter(std::string_view idInGame);
    // The tower of the requested tower fight; its request sets it.
    Define::TowerType TowerType() const { return towerType; }
    void TowerType(Define::TowerType value) { towerType = value; }

    TeamBuffManager PlayerTeamBuffManager;
    TeamBuffManager EnemyTeamBuffManager;

    // === Modes, requests, the battle loop and the transitions ===================================
    // (CoreManagerModes.cpp, BattleLoop.cpp, Transitions.cpp, CoreManagerEnds.cpp)
    //
    // At most one fight sequence owns the fighters at a time: the idle sequence (wave after wave),
    // or one boss, dungeon or tower fight. A request cancels the sequence that owns them and waits
    // for that very sequence to give them up before it prepares and starts the next, so two
    // sequences never tick the same fighters. Requests and formation changes prepare one at a time:
    // each sets its guard before its first wait, and one that arrives while another prepares waits
    // for it (or is refused, as its guard says). A request or sequence that fails is logged and
    // leaves every guard clear and its cancel complete, so the next request always goes ahead. A
    // boss, dungeon or tower fight gives the fighters up when its end-of-fight flow takes over: the
    // flow may itself ask for the next fight. Every wait resumes at the frame loop's task step and
    // ends with the director.

    // Longest a boss, dungeon or tower request keeps the loading indicator up at the least, seconds.
    static constexpr float MAX_LOADING_TIME = 0.5f;

    // What one fight came to, as its closing steps found it.
    struct BattleOutcome {
        Define::BattleState stateBattle = Define::BattleState::IdleLoop;
        // The end was decided by a wipe-out or the time; false when the fight was cancelled first.
        bool decided = false;
        bool isPlayerWin = false;
        // The time of a boss, dungeon or tower fight ran out.
        bool outOfTime = false;
        // Ticks run, the first included.
        int ticks = 0;
    };

    // The battle scene's start: the campaign area, empty tables, the saved formation, the view, then
    // the idle fight (which this does not await). Fails with the view's initialisation, or when the
    // documents lack what the saved formation names.
    Engine::Task<void> Init();
    // The idle fight on the next campaign stage, after the running sequence has wound down; in the
    // environment of the next area first when `isNeedLoadMap`. Runs on by itself; while another
    // request prepares it only raises the loading indicator.
    void RequestIdleBattle(bool isNeedLoadMap);
    // The boss fight of the next campaign stage; true once its sequence has started, false at once
    // while another request prepares. A failure (a formation card the player lacks) is logged and
    // completes the task with it, no fight running.
    Engine::Task<bool> RequestBossBattleAsync(bool isNeedLoadMap);
    // The dungeon fight against `bossDungeonId`, with the dungeon formation saved for it.
    Engine::Task<bool> RequestDungeonBattle(std::string bossDungeonId);
    // The fight on the current floor of the tower, with the tower's saved formation.
    Engine::Task<bool> RequestTowerBattle(Define::TowerType towerType);
    // The saved formation changed, or the player leaves a dungeon or tower fight: back on the
    // campaign road with the saved formation in the idle fight. Ignored while a change runs.
    Engine::Task<void> RequestChangeFormationPlayer();
    // Respawns the saved formation and restarts the idle fight.
    Engine::Task<void> ChangeFormation();
    Engine::Task<void> RequestChangeEnvironment(int area);
    // Levels and stars of the player's fighters from the player document; base stats recomputed.
    void RequestUpdateStatPlayer();
    // Re-dresses the main character from the player document (looks and equipment).
    void UpdateMainCharEquipments();
    // Hides the player skill panels and cancels the running sequence; does not wait.
    void CancelBattle();
    // The client restarts: the running sequence is cancelled and awaited, then the view stops.
    Engine::Task<void> ForceStopGame();
    // "warpregion <area> <stage>": the campaign area read again, the formation respawned and the
    // area's environment loaded; any other text does nothing.
    void InputCheatCode(const std::string& cheatCode);

    // The fight sequences, each started by a request with the token of its own source.
    Engine::Task<void> CoreIdleLoop(Engine::CancellationToken token);
    Engine::Task<void> CoreBossLoop(Engine::CancellationToken token);
    Engine::Task<void> CoreDungeonBattle(Engine::CancellationToken token);
    Engine::Task<void> CoreTowerBattle(Engine::CancellationToken token);

    // One fight, from its first tick to its closing pause and, for a boss, dungeon or tower fight
    // whose end was decided, the end-of-fight flow (awaited). The first tick runs inside this call.
    Engine::Task<void> Battle(Engine::CancellationToken token);
    // A boss, dungeon or tower fight whose time is over; never the idle fight.
    bool OutOfTime() const;
    // One tick of the fight Battle runs: every fighter's tick in table order, outside the idle fight
    // the fight's clock (its time left and the combat-time event, `battleTime` being its length),
    // then the end check. Once a team is wiped out or the time is over, it empties the registry,
    // records the winner and the time-out in `outcome` and returns true.
    bool TickFight(bool idle, double battleTime, bool& isPlayerWin, BattleOutcome& outcome);

    // The walk onto the grid before every fight: the fighters are on their places in the logic at
    // once, the view walks them there; completes when the view's walk (or, after a cancel, its
    // cancellation) has completed.
    Engine::Task<void> TransitionToBattleGrid(Engine::CancellationToken cancellationToken);
    // The entrance phases: the fight moves along the road, the opponents are spawned (in a tower
    // both teams), every view hidden, the loading indicator kept up for its minimum time, then the
    // view's cinematic, awaited.
    Engine::Task<void> TransitionToPhaseBossBattleGrid();
    Engine::Task<void> TransitionToPhaseTowerBattleGrid();
    Engine::Task<void> TransitionToDungeonBattleGrid();

    // The end-of-fight flows the battle loop hands a decided boss, dungeon or tower fight to
    // (CoreManagerEnds.cpp). Each reports the fight to the game server through the server manager
    // (a lost boss or tower fight is not reported), applies the reply to the player document the
    // server manager holds, shows the result popup and carries out the player's answer: the lobby for
    // another fight, the idle fight again (boss) or the screens (dungeon, tower), possibly with a
    // jump to the formation tab, the summon or the star-upgrade screen. A reply that reports a
    // failure or a reset brings no popup and no reward; a box shows the server's text when it sent
    // one. Without a server manager holding a player document (a headless run) a fight's end is
    // not reported and the flow ends at once. A popup that cannot be shown counts as the answer
    // Continue. The flows check after every wait that the director is still there and end quietly
    // when it has gone.
    Engine::Task<void> CompleteBattleBoss(bool isPlayerWin);
    Engine::Task<void> CompleteBattleDungeon();
    Engine::Task<void> CompleteBattleTower(bool isPlayerWin);
    // The campaign analytics events of a boss fight, described from the director's player document:
    // "campaign_start" at the request, "campaign_end" with the result ("Win", "Lose", or the pause
    // popup's "Retreat") at its end. A failure sends nothing and is logged.
    void LogStartCampaignAnalytic();
    void LogEndCampaignAnalytic(const std::string& result);
    void LogCampaignAnalytic(bool isStartBattle, const std::string& result);
    // The bodies the end-of-fight flows send, from the fight as it stands after its closing steps.
    Server::RequestModel::EndBossBattleRequest MakeEndBossBattleRequest() const;
    // Needs the dungeon boss among the fighters; std::logic_error otherwise. A boss level the reward
    // table lacks throws std::out_of_range naming it.
    Server::RequestModel::EndDungeonBattleRequest MakeEndDungeonBattleRequest();
    // The floor just fought; std::out_of_range when the player has no progress in that tower.
    Server::RequestModel::EndTowerBattleRequest MakeEndTowerBattleRequest() const;
    // Damage dealt to the dungeon boss over all its levels, and what would have cleared its level.
    // The current level counts the share of the boss's real maximum it lost (buffs and statuses
    // may have raised it above the reward table's figure), scaled to the table's figure, so the
    // result lies between the levels cleared and the target.
    int64_t DungeonDamageDeal();
    int64_t DungeonTargetDamage();

    // Told of every fight's outcome at its closing steps, before the hand-over (headless runs and
    // tests watch fights through it). Empty: nothing. A hook that throws is logged.
    std::function<void(const BattleOutcome&)> battleEndedHook;
    // Whether fights send the campaign's analytics events; a headless run, which is nobody's
    // campaign, turns them off.
    bool sendsCampaignAnalytics = true;
    const BattleOutcome& LastBattleOutcome() const { return lastBattleOutcome; }

    double TimeBattle() const { return timeBattle; }
    const std::string& BattleId() const { return battleId; }
    const std::string& BossDungeonId() const { return bossDungeonId; }
    int BossDungeonCurrentHp() const { return bossDungeonCurrentHp; }
    int BossDungeonMaxHp() const { return bossDungeonMaxHp; }
    bool IsCancelBattleComplete() const { return isCancelBattleComplete; }
    bool IsWaitingBattle() const { return isWaitingBattle; }
    bool IsChangingFormation() const { return changingFormation > 0; }
    // The source the running sequence watches; null when none runs.
    const std::shared_ptr<Engine::CancellationTokenSource>& CancellationBattle() const {
        return cancellationBattle;
    }
    // Whether a sequence owns the fighters now.
    bool IsSequenceRunning() const { return runningSequence && !runningSequence->ended; }
    // Sequences started that still own the fighters: never more than one.
    int SequencesRunning() const { return sequencesRunning; }
    int64_t TotalPlayerCp() const { return totalPlayerCp; }
    int64_t TotalEnemyCp() const { return totalEnemyCp; }

protected:
    void OnSingletonAwake() override;

private:
    // One started fight sequence. `ended` is set once it no longer owns the fighters: it wound
    // down (cancelled or not), failed, or handed its fight to the end-of-fight flow.
    struct FightSequence {
        bool ended = false;
    };
    using SequenceMethod = Engine::Task<void> (CoreManager::*)(Engine::CancellationToken);

    // Handshake steps (a) and (b): the running sequence cancelled (through CancelBattle or
    // directly), then awaited until it gives the fighters up.
    Engine::Task<void> CancelRunningSequence(bool throughCancelBattle);
    // Step (c): a new source for the next sequence.
    void NewCancellationSource();
    // Step (d): the sequence started on the token of the current source (not awaited).
    void StartSequence(SequenceMethod method);
    // The body of RequestIdleBattle.
    Engine::Task<void> IdleRequest(bool isNeedLoadMap);
    // A boss, dungeon or tower request's preparation, once the request has claimed the director
    // (isWaitingBattle set): the loading indicator, the preparation turn, the running sequence
    // wound down (through CancelBattle when `throughCancelBattle`), a new source, then `steps`,
    // which start the fight's sequence; the battle music and the end of the preparation follow. A
    // failure is logged as `what`, undone by PrepareFailed (while the director lives) and rethrown.
    // `steps` is held by this frame until its task has ended.
    Engine::Task<void> PrepareFight(std::string_view what, bool throughCancelBattle,
                                    std::function<Engine::Task<void>()> steps);
    // A boss, dungeon or tower request failed: its guard, indicator, unused source and turn let go.
    void PrepareFailed(bool holding);
    // A formation change: counted in changingFormation, `steps` run in the preparation turn, then
    // the turn given back and the count taken down; a failure is logged, not passed on. Hands back
    // whether the change went through with the director still there. `steps` is held by this frame
    // until its task has ended.
    Engine::Task<bool> RunFormationChange(std::function<Engine::Task<void>()> steps);
    // ChangeFormation's steps: handshake, the saved formation respawned, the idle fight started.
    Engine::Task<void> ChangeFormationSteps();
    // The boss, dungeon and tower sequences' common steps after their entrance.
    Engine::Task<void> FightSteps(Engine::CancellationToken token);
    // The sequence gives the fighters up (once).
    void EndSequence(FightSequence& sequence);
    // Runs a started sequence to its end; a failure is logged and leaves the cancel complete.
    Engine::Task<void> WatchSequence(std::shared_ptr<FightSequence> sequence, Engine::Task<void> task);
    // Waits its turn behind the request or formation change that prepares now, then prepares.
    Engine::Task<void> BeginPreparation();
    void EndPreparation();
    // The boss, dungeon and tower sequences' wait for the boss-battle screen on top (or a cancel).
    Engine::Task<void> WaitBossBattleScreen(Engine::CancellationToken token);
    // The dungeon and tower sequences' start: that wait, then the fight's state set; false (with the
    // cancel complete) when the sequence was cancelled meanwhile.
    Engine::Task<bool> EnterBossScreen(Engine::CancellationToken token, Define::BattleState state);
    // The entrances' minimum loading wait and the indicator lowered.
    Engine::Task<void> HoldLoadingIndicator();
    // The boss and dungeon entrances' common steps once the bosses are spawned: every fighter's
    // fight state reset, the enemies spawned in the view, every view hidden and the loading wait
    // held; hands back the enemies' ids for the cinematic.
    Engine::Task<std::vector<std::string>> ShowBossEntrance();
    // Music and sound groups of a boss, dungeon or tower fight.
    static void PlayBattleSound();
    // The engine's fixed-step clock, seconds.
    float FixedTime() const;
    // Whether the saved formation lists anyone.
    static bool HasAnyone(const std::vector<std::string>& formation);
    // Awaits `task` while the director lives; ends with OperationCanceledException when it goes.
    Engine::Task<void> WhileAlive(Engine::Task<void> task);
    // The hand-over of a decided boss, dungeon or tower fight.
    Engine::Task<void> HandOver(bool isPlayerWin);
    // The end-of-fight flows' common steps: the result popup's answer (Continue when it cannot be
    // shown), and the jump of answers 2 to 4 with the HUD's loading indicator.
    static Engine::Task<int> ShowResultPopup(std::shared_ptr<Rpg::SceneManager::Data> data);
    static Engine::Task<void> AnswerFollowUp(int answer);
    // A dungeon or tower fight's way out after the popup's answer: the popup closed, the battle
    // camera off, for a jump `jumpCloses` more screens closed under the HUD's loading indicator,
    // then the answer's follow-up.
    static Engine::Task<void> LeaveFightScreens(int answer, int jumpCloses);

    double timeBattle = 0;
    std::string battleId;
    std::string bossDungeonId;
    std::shared_ptr<Engine::CancellationTokenSource> cancellationBattle;
    bool isCancelBattleComplete = false;
    // Formation changes running (isChangingFormation while above 0).
    int changingFormation = 0;
    bool isWaitingBattle = false;
    float countLoadingTime = 0;
    int bossDungeonCurrentHp = 0;
    // The dungeon boss's maximum hit points at the end of the fight, as buffs and statuses left it.
    int bossDungeonMaxHp = 0;
    std::shared_ptr<FightSequence> runningSequence;
    int sequencesRunning = 0;
    // A request or formation change is between its guard and the start of its sequence.
    bool preparing = false;
    BattleOutcome lastBattleOutcome;
    // === end of modes, requests, the battle loop and the transitions ==============================

private:
    const Server::ConfigAll& Config() const;
    const Server::SkillManager& Skills() const;
    std::shared_ptr<Model::CharacterModel> BuildPlayerModel(const Model::CharacterInfo& info, size_t slot);
    std::shared_ptr<Model::CharacterModel> BuildEnemyModel(const Model::CharacterInfo& info, size_t slot);
    // Sets a hero's level with the skills the cache holds for it.
    void LevelHero(Model::CharacterModel& model, int level);
    // AddNewCharacter for an id the table does not hold, without listing the fighters again.
    Character& EnterCharacter(std::shared_ptr<Model::CharacterModel> modelChar);
    // Adds the fighters of models built beforehand, in order.
    void AddAll(std::vector<std::shared_ptr<Model::CharacterModel>> models);
    void MoveBase(const Engine::Vector3& position);

    View::IViewManager* viewManager = nullptr;
    BattleData data;
    // The heroes' skills by level, chosen from `data`'s documents.
    Model::SkillChoices skillChoices;
    // What the growth rules gave the fighters added last, handed to the next fighter of the same hero
    // and level (from `data`'s configuration).
    std::vector<Model::BaseStatCharacter::Growth> heroGrowths;
    // The campaign stages' idle and boss enemy lists, read once per text.
    TextReadings<std::vector<std::optional<Model::CharacterInfo>>> idleWaves;
    TextReadings<std::vector<std::optional<Model::CharacterInfo>>> bossWaves;
    CharacterTable currentCharacters;
    // The fighters of the table in table order, listed again whenever the table changes: the ticks
    // and the team counts walk this list rather than the table.
    std::vector<Character*> fighters;
    void ListFighters();
    int64_t totalPlayerCp = 0;
    int64_t totalEnemyCp = 0;
    Engine::Vector3 currentBattlePosition;
    BattleGrid battleGrid;
    std::vector<std::optional<Model::CharacterInfo>> currentPlayerFormation;
    Define::TowerType towerType = Define::TowerType::All;

    // The passive-trigger registry: the subscribers of each kind of event, in registration order (an
    // empty list stands for a kind without subscribers).
    static constexpr size_t kPassiveKinds =
        static_cast<size_t>(Define::PassiveSkillType::TotalEnemyRemain) + 1;
    std::array<std::vector<std::shared_ptr<IRegisterPassive>>, kPassiveKinds> eventTriggerPassive;
    // The copies dispatches walk, one per level of nesting, kept so that dispatching allocates nothing
    // once they have grown (a deque, so that a nested level never moves an outer one). They hold
    // plain pointers: a subscriber taken out of the registry during a dispatch is kept alive in
    // `retiredTriggers` until the outermost dispatch ends.
    std::deque<std::vector<IRegisterPassive*>> dispatchCopies;
    std::vector<std::shared_ptr<IRegisterPassive>, Engine::PoolAllocator<std::shared_ptr<IRegisterPassive>>>
        retiredTriggers;
    size_t dispatchDepth = 0;
};

}  // namespace Brennic::Game::Logic
