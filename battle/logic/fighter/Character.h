#pragma once

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "battle/logic/fighter/CharacterComponentStatus.h"
#include "battle/logic/fighter/CharacterModel.h"
#include "battle/logic/fighter/CharacterReport.h"
#include "battle/logic/fighter/CharacterStat.h"
#include "battle/logic/fighter/CharacterStatus.h"
#include "battle/logic/ground/BattleGrid.h"
#include "battle/logic/ground/IViewManager.h"
#include "battle/logic/ground/Team.h"
#include "model/skills/BaseInstanceAction.h"
#include "model/skills/BaseStatus.h"
#include "model/skills/SkillModel.h"
#include "platform/core/BlockPool.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Routine.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"
#include "platform/math/Vector3.h"

class EventTriggerPassiveSkill;
class IRegisterPassive;

namespace Brennic::Game::Logic {

class ICoreManager;

// One fighter of a fight: its hero description, stats, statuses, behaviour counters, report, team
// tags, the cell it holds and its state. The director's fighter table owns it; it holds the other
// fighters it aims at only as plain pointers, valid while they are in the table (fighters leave the
// table only between fights). Once per frame the battle loop calls UpdateBattle, and the fighter
// decides by itself: it picks the nearest target, walks to it cell by cell, strikes in a cycle timed
// by its stats, takes damage and healing, and dies. Main thread only; timed routines (projectiles,
// skill groups) interleave with the ticks, so every update re-checks its preconditions.
//
// Every visible event becomes a command to the view; none is built when the view does not listen
// (IViewManager::ListensToActions).
class Character {
public:
    enum class CharacterState {
        None = 0,
        MoveToTarget = 1,
        WaitSkillComplete = 2,
        Die = 3,
        WaitAttackCooldown = 4,
        WaitActiveAttack = 5,
        WaitAttackComplete = 6,
    };

    // `model` must not be null; the view and the director outlive the fighter.
    Character(std::shared_ptr<Game::Model::CharacterModel> model, View::IViewManager& viewManager,
              ICoreManager& coreManager);
    // Stops the fighter's projectiles in flight and its skill routines, which refer to it.
    ~Character();
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // --- Data, lifecycle and the tick --------------------------------------------------------------

    // Back to the start of a fight: no target, no timers, state None, no statuses or counters, the
    // stats rebuilt from the model (the dungeon boss's by its level in a dungeon fight), the skill
    // cooldown full, the report cleared when `haveResetReport`, no skill requests, no walk, no
    // power-ups, no passive triggers. The held cell, the skill time and the hit points are kept.
    void ResetData(bool haveResetReport);
    // Readies the fighter for the next fight: the bonuses (may be empty: a team's buffs and, for the
    // player team, the main character's equipment bonuses after them) folded into the base stats, full
    // hit points, the auto-skill switch, the passive triggers outside the idle fight; in a dungeon
    // fight the boss tells the view its hit points.
    void InitData(const std::vector<Game::Model::BonusStat>& listBonusStat, bool isAutoPlaySkill);
    // The fighter stands at `position` at once, in the model and as the point it walks to.
    void ForcePosition(const Engine::Vector3& position);
    // False exactly while the fighter plays its active skill.
    bool ReadyToNextStage() const { return currentState != CharacterState::WaitSkillComplete; }

    // One tick, for every fighter of the table, dead ones included (they do nothing): the skill
    // cooldown, the statuses (which may kill), the attack timers, a pending skill request, then the
    // update of the state as it stands after all that.
    void UpdateBattle();
    // The tick of state None: claims the cell underneath, then attacks a target within reach, or (a
    // rooted melee fighter) the first enemy next to it, or finds the nearest target and plans a walk.
    void UpdateStateNone();
    // The end of a fight that ended normally, after the ticks have stopped: plays a running skill
    // out, finishes the step into the fighter's cell, then stops a walk. Completes on the frame loop;
    // a fighter destroyed meanwhile ends it with OperationCanceledException.
    Engine::Task<void> DoAnimBattleEnd();
    // A cancelled fight: stops a walk or a skill being played, without changing the state.
    void DoCancelBattle();

    // --- Targeting and movement --------------------------------------------------------------------

    // Whether the fighter has a target that is alive and may be targeted; a lost target is dropped.
    bool CheckTargetAvailable() {
        if (!currentTarget)
            return false;
        if (!currentTarget->IsDied() && currentTarget->componentStatus_.cantBeTarget <= 0)
            return true;
        currentTarget = nullptr;
        return false;
    }
    // Alive and not barred from being targeted.
    bool IsCanTarget() const { return !IsDied() && componentStatus_.cantBeTarget <= 0; }
    // Whether the fighter reaches its target: a ranged fighter always (also without a target), a
    // melee one when the target stands on its own cell or one of the eight around it.
    bool CheckTargetCanAttack() const {
        if (!Model.IsMeleeCharacter())
            return true;
        return currentTarget && IsNextTo(*currentTarget);
    }
    // Keeps a current target; otherwise takes the nearest candidate of the other team (of its own
    // while charmed), non-targetable ones only when nobody else can be, ties to the first in table
    // order. False, with no target, when there is no candidate.
    bool FindTarget();
    // A forced change of target (a taunt): stops a swing or walk aimed elsewhere, always breaks off a
    // skill, then state None with the new target.
    void ChangeTarget(Character& characterTarget);
    // The end of a charm (true: the target is cleared) or of a taunt (false: kept): stops a walk or a
    // swing and returns to None; a skill being played goes on.
    void ResetTarget(bool needClearTarget);
    // A charm begins: stops a swing, a walk or a skill, clears the target and returns to None.
    void ResetTargetByCharmStatus();
    // Every living fighter of `teamTarget` turns on this fighter.
    void ChangeTargetAllTeamToCharId(Define::IdTeam teamTarget);
    // Every living fighter of `teamTarget` returns to None, keeping its target.
    void ResetTargetAllTeam(Define::IdTeam teamTarget);
    // Plans the next step of a walk: a melee fighter takes the next cell of a path to its target
    // (state None when there is none), a ranged one keeps its own cell.
    void FindPosition();
    // The tick of state MoveToTarget: stops when the target is lost or the fighter rooted; on arrival
    // at a cell's centre attacks (no cell left) or re-plans every walker; otherwise steps on.
    void UpdateMoveToPosition();
    // Moves the fighter to `newPosition` and tells the view: the only way the logic moves a fighter.
    void ActionMoveTo(const Engine::Vector3& newPosition);

    // --- Normal attack -----------------------------------------------------------------------------

    // Runs the timers: the delay between attacks outside a swing, the swing's two timers inside one.
    void UpdateAttackTimeDelay();
    void UpdateWaitAttackCooldown();
    // Lands the blow when its time has come: the critical roll, the four attack events, the hit (at
    // once for melee, by projectile for ranged), then WaitAttackComplete.
    void UpdateWaitActiveAttack();
    void UpdateWaitAttackComplete();

    // --- Damage, healing and death -----------------------------------------------------------------

    // A hit by `characterDealDamage` of raw `damage` (an attack value): defence, the critical
    // multiplier and the race matchup, invulnerability, the damage-by-race status, reflection, an
    // ally's protection, a damage link, the report, then the loss of hit points. Returns the damage
    // taken before shields; 0 for a dead fighter, which takes nothing.
    int OnTakeDamage(Character& characterDealDamage, bool isNormalAttack, int damage, float criticalDamage,
                     bool isCritical);
    // Takes `finalDamage` hit points away (invulnerability and, unless true damage, the shield first;
    // a player's fighter in the idle fight loses none), tells the view, and dies at 0. Returns whether
    // the fighter died; a dead fighter loses nothing more.
    bool OnLostHp(const std::string& charDealDamage, int finalDamage, bool isCritical, bool isTrueDamage);
    // Heals up to the maximum, less what a nullify-heal status takes; credits the healer. A heal of 0
    // or less, or on a dead fighter, does nothing.
    void OnHealHP(int hpIncrease, Character& characterHeal);
    // Carries out the death: the death event, the skill stopped, statuses ended, passive triggers
    // dropped, the reset (the report kept), the cell freed, state Die. Once only.
    void UpdateCharacterDie();
    bool IsDied() const { return currentState == CharacterState::Die; }

    // 2A^2 / (A + D), computed as the game does in single precision and rounded (halves to even); 0
    // when attack and defence are both 0.
    static int CalculatorDamageFormula(int attack, float defence);
    // 1 + the value of the first row of the race table for the two races; 1 without a row.
    static float CalculatorBonusDamageByRace(Server::Enum::RaceCharacterType dealer,
                                             Server::Enum::RaceCharacterType taker);
    // The bonus of the last row (written from the highest threshold down) whose threshold is at least
    // the target's share of its hit points; 0 without rows or above the first threshold.
    static float GetBonusDamageOnCurrentHp(const std::vector<Game::Model::BonusDamageOnCurrentHp>& rows,
                                           const Character& target);
    // Called on the victim: a status raising the damage of skills of `type` scales `damage`.
    void CheckBonusDamageByBehaviorSkill(float& damage, Define::BehaviorSkillType type) const;
    // A damage-by-race status against the dealer's race scales `damage` (truncated).
    void CheckReceiveDamageByRace(const Character& characterDealDamage, int& damage) const;
    // The first living ally holding a protection takes over its share of `damage`.
    void CheckProtectionStatus(Character& characterDealDamage, int& damage);
    // A damage link passes the partner's share of `damage` to it.
    void CheckShareDamageStatus(Character& characterDealDamage, int& damage);
    // A reflect status sends a share of `takeDamage` back to the dealer (or its whole team).
    void ReturnDamageByStatus(int takeDamage, Character& characterDealDamage);
    // A shield soaks up what it can of `damage`.
    void CheckShieldStatus(int& damage);
    // A nullify-heal status takes its share of `heal` away (truncated).
    void CheckNullifyHealStatus(int& heal) const;

    // --- Statuses, as far as the tick, the damage and the death use them -------------------------------

    // A held status ends: when the store still holds this very status, it is taken out and the view
    // told (ActionRemoveStatus); otherwise nothing happens.
    void OnRemoveStatus(Game::Model::LogicBaseStatus& logicBaseStatus);
    // Ends every held status (the end of a fight that was not cancelled).
    void RemoveAllStatus();
    // A negative status was put on (true) or taken off (false): the passive-trigger event.
    void CheckUnderNegativeStatus(bool isAdd, const Game::Model::LogicBaseStatus& logicBaseStatus);

    // --- The active skill and the passive triggers ---------------------------------------------------

    // A request to play the active skill at the next tick: refused (false) while the fighter plays its
    // skill, is dead, is barred from skills or while its cooldown runs.
    bool RequestPlaySkill();
    // The tick of state WaitSkillComplete: breaks the skill off when the fighter is barred from
    // skills, otherwise runs the skill time down and returns to None when it is over.
    void UpdateWaitSkillComplete();
    // Stops every recorded routine of the active skill; the record is kept.
    void CancelAllCorountineSkill();
    // Unregisters every passive trigger of the fighter and drops them; their effects stay.
    void UnRegisterAllPassiveSkill();
    // The skill cooldown tick: runs the cooldown down outside the idle fight, makes the automatic
    // request when the skill is ready and tells the view.
    void UpdateCooldownSkill();
    // Starts the active skill: nothing while dead, barred from skills or cooling down; with no target
    // for its first group only the state returns to None; otherwise the command, the cooldown, the
    // event and one routine per group (the power-up groups last).
    void PlaySkill();
    // After a landed normal blow: the first chance-on-hit status may fire its groups.
    void CheckPROCChangeStatus();

    // --- Passive skills (CharacterPassive.cpp) -------------------------------------------------------

    // Creates one trigger per passive skill of the model and registers them with the director, for a
    // fight that is not the idle one. A passive whose trigger the document gives wrongly (none, a
    // kind outside the kinds of trigger, a definition of another class) is logged and the fighter
    // fights that fight without any passive.
    void InitLogicTriggerPassive();
    // Plays the groups of the first passive with that id on the logic's routine host, sharing one
    // target map; a dead fighter plays nothing.
    void PlayPassiveSkill(const std::string& idPassive);
    // Takes the effects of the passives with that id off the fighter itself: the stat bonuses of
    // their self-targeted groups once, their statuses, and the power-up groups they gave. Effects on
    // other fighters stay.
    void RemovePassiveSkill(const std::string& idPassive);

    // Drops every reference this fighter holds to `gone`, which leaves the fighter table: as target,
    // as last attacker, among the chosen skill targets and in its statuses (a caster, partner or
    // protector).
    void ForgetCharacter(const Character& gone);

    // === Skills and statuses: cooldown, skill groups, effect instances, status admission ============
    // (CharacterSkill.cpp, CharacterInstances.cpp, CharacterStatusAdmission.cpp)

    // The fighters a skill group strikes, in order (in the engine's block pool, as a blow makes and
    // drops these lists all the time).
    using TargetList = std::vector<Character*, Engine::PoolAllocator<Character*>>;
    // The targets chosen per group index during one play of a skill, shared by its later groups of the
    // same index; a list may be shared under two keys (SameTarget) and by the routines of the play.
    using TargetMap = std::map<int, std::shared_ptr<TargetList>, std::less<int>,
                               Engine::PoolAllocator<std::pair<const int, std::shared_ptr<TargetList>>>>;
    // A skill group as its routines hold it: owned when nothing else keeps it (a power-up), or
    // Unowned (a group of a document, which outlives the fighters that play it).
    using SharedGroup = std::shared_ptr<const Game::Model::GroupInstanceAction>;
    // A pointer that shares no ownership of `held`, which lives longer than the routines given it (a
    // group of a document, the fighter's own target maps).
    template <class T>
    static std::shared_ptr<T> Unowned(T& held) {
        return std::shared_ptr<T>(std::shared_ptr<T>(), &held);
    }

    // --- Cooldown and requests ---------------------------------------------------------------------
    // Fills the cooldown (4 s for the main character while the tutorial is at its manual-skill part)
    // and starts or stops it.
    void ResetCooldownSkill(bool isStartCoolDown);
    // Inverts the auto-skill switch; returns the new value.
    bool SetAutoPlaySkill();
    // Takes seconds off the cooldown left, without a floor.
    void ReduceCooldownSkill(float secondsReduce);
    // The cooldown runs and has time left: requests are refused (a reset that stops the cooldown, or
    // a reduction to 0 or below, lets them through again).
    bool IsCooldownRunning() const { return isStartCooldownSkill && currentCooldownSkill > 0; }
    float SkillTime() const { return skillTime; }

    // --- Skill groups ------------------------------------------------------------------------------
    // The targets of a group by its target rule; null when the rule finds none.
    std::shared_ptr<TargetList> GetListTargetSkill(const Game::Model::GroupInstanceAction& group);
    // The timed routine of one group (never null): choose (or take from `dictCharBeAffect`, which may
    // be null) the targets, wait the group's delay, strike those still alive. `index` is the group's
    // place in the active skill, -1 for any other group. The routine ends without acting when this
    // fighter is destroyed or dead.
    Engine::Routine CorountineActiveSkill(SharedGroup group, int index, Define::AbilityType abilityType,
                                          std::shared_ptr<TargetMap> dictCharBeAffect);
    // The landing of a group's projectile after `moveTime`: on the fighters of `targets` still in the
    // table as one blow, or (without `targets`) on `target` alone if it is still in the table. Nothing
    // once this fighter is destroyed.
    Engine::Routine LandSkillProjectile(float moveTime, SharedGroup group,
                                        std::shared_ptr<TargetList> targets, Character* target,
                                        Define::AbilityType abilityType);
    // Strikes the targets as one blow (at once, or when the group's projectile lands).
    void ActiveSkillAoe(const SharedGroup& group, int index, const std::shared_ptr<TargetList>& targets,
                        Define::AbilityType abilityType);
    // Strikes each target separately (each by its own projectile, or all at once).
    void ActiveSkillMultiTarget(const SharedGroup& group, int index,
                                const std::shared_ptr<TargetList>& targets, Define::AbilityType abilityType);
    static float GetProjectileTimeToTarget(const Engine::Vector3& from, const Engine::Vector3& to,
                                           float speedProjectile);
    static std::vector<std::string> ConvertListCharacterToListId(const TargetList& targets);
    // Plays `group` (not null) as a passive group with this fighter as caster and sole target (a
    // mark's detonation, an undead status spent).
    void PlayGroupOnSelf(SharedGroup group);

    // --- Effect instances --------------------------------------------------------------------------
    // Applies every instance to every target alive when reached, in order; life steal and maximum-hit-
    // point sacrifice act once, after the targets, on the damage the call dealt in all.
    void ActiveSkillDetail(std::span<const std::shared_ptr<Game::Model::BaseInstanceAction>> instances,
                           std::span<Character* const> targets, Define::AbilityType abilityType,
                           bool isSingleTarget);
    // The living fighters of the area's side whose position lies in the area around `mainTarget`.
    TargetList GetListTargetInAoe(const Game::Model::AOE& aoe, const Character& mainTarget);
    void ActiveAddStatusInstance(const Game::Model::AddStatusInstance& instance, Character& target);
    void ActiveDealDamageInstance(const Game::Model::DealDamageInstance& instance, Character& target,
                                  int64_t& totalDamage, bool isSingleTarget);
    void ActiveDealTrueDamageInstance(const Game::Model::DealTrueDamageInstance& instance, Character& target,
                                      int64_t& totalDamage, bool isSingleTarget);
    void ActiveHealInstance(const Game::Model::HealInstance& instance, Character& target);
    void ActiveSelfDestructInstance(const Game::Model::SelfDestructInstance& instance, Character& target,
                                    int64_t& totalDamage);
    void ActiveModifyStatInstance(const Game::Model::ModifyStatInstance& instance, Character& target);
    // The bouncing projectile: hits `firstTarget`, then hops to a random other fighter of `team` (or
    // the same one again, 0.6 s later) until TotalBounce hits are made or the next target is dead.
    Engine::Routine CalculatorBounceInstance(std::shared_ptr<const Game::Model::BounceInstance> instance,
                                             Character& firstTarget, Define::IdTeam team, int damageBase,
                                             float critical, float criticalDamage);
    // One hit of a bounce; returns the damage taken.
    int ActiveBounceInstance(Character& target, const Game::Model::BounceInstance& instance, int damageBase,
                             float critical, float criticalDamage);
    // Ends every held status of that behaviour, then tells the view once more per removed id.
    void OnRemoveAllStatusByBehavior(Define::StatusBehaviorType behavior);
    // One pulse of a damage aura held by this fighter and applied by `caster`.
    void DealDamageOverLifeTime(float damage, const Game::Model::AOE* aoe,
                                const Game::Model::BuffDpsAoeStatus& status, Character& caster);
    // The passive-trigger events of striking an enemy by a skill effect (nothing for a team mate).
    void CheckAttackEnemyBelowHp(Character& charBeAffect);
    void CheckAttackEnemyNegativeStatus(Character& charBeAffect);

    // --- Statuses ----------------------------------------------------------------------------------
    // The run-time status of `status` cast by this fighter on `characterTake`; null when none can be
    // made (a damage link without a partner, a definition whose class is not of its type: logged).
    std::shared_ptr<Game::Model::LogicBaseStatus> InitLogicBaseStatus(
        const std::shared_ptr<const Game::Model::BaseStatus>& status, Character& characterTake);
    // Admits a status on this fighter: refused without a trace while dead, against negative statuses
    // or crowd control it is protected from; otherwise stored (stacked for a mark), announced and told
    // to the view.
    void OnAddStatus(std::shared_ptr<Game::Model::LogicBaseStatus> logicBaseStatus);
    // A periodic status acts on this fighter.
    void OnActiveStatus(const std::string& idStatus);

    // Starts a routine on the logic's routine host (its first step runs at once); without a running
    // host the routine is dropped, logged (naming `what`), and the handle is empty.
    static Engine::RoutineHandle StartLogicRoutine(Engine::Routine routine, std::string_view what);
    // The command of an effect instance of this fighter on the listed fighters, or on one.
    void SendInstanceCommand(Define::InstanceSkillType type, std::span<const std::string> ids);
    void SendInstanceCommand(Define::InstanceSkillType type, const std::string& id);
    // Whether `other` is still a fighter of the table (a routine's fighters may have left it).
    bool IsOnField(const Character* other);
    // Cancelled when this fighter is destroyed: the routines it starts stop acting then.
    Engine::CancellationToken LifetimeToken() const { return lifetime.Token(); }
    // === End of skills and statuses ===================================================================

    // --- Accessors -----------------------------------------------------------------------------------

    // The model shared with the view.
    const std::shared_ptr<Game::Model::CharacterModel>& SharedModel() const { return model_; }
    Logic::CharacterStat& CharacterStat() { return characterStat_; }
    const Logic::CharacterStat& CharacterStat() const { return characterStat_; }
    Logic::CharacterStatus& CharacterStatus() { return characterStatus_; }
    const Logic::CharacterStatus& CharacterStatus() const { return characterStatus_; }
    Logic::CharacterComponentStatus& CharacterComponentStatus() { return componentStatus_; }
    const Logic::CharacterComponentStatus& CharacterComponentStatus() const { return componentStatus_; }
    Logic::CharacterReport& CharacterReport() { return report_; }
    const Logic::CharacterReport& CharacterReport() const { return report_; }
    // The power-up groups given to the fighter (played after its skill's groups), never null.
    std::vector<SharedGroup>& ListPowerUp() { return listPowerUp_; }
    // The fighter's passive triggers, registered with the director while it is readied for a fight.
    std::vector<std::shared_ptr<IRegisterPassive>>& ListTriggerPassive() { return listTriggerPassive; }

    CharacterState CurrentState() const { return currentState; }
    Character* CurrentTarget() const { return currentTarget; }
    float CurrentCooldownSkill() const { return currentCooldownSkill; }
    void CurrentCooldownSkill(float value) { currentCooldownSkill = value; }
    bool IsAutoPlaySkill() const { return isAutoPlaySkill; }
    void IsAutoPlaySkill(bool value) { isAutoPlaySkill = value; }
    bool IsRequestPlaySkill() const { return isRequestPlaySkill; }
    Character* LastAttacker() const { return lastAttacker; }

private:
    std::shared_ptr<Game::Model::CharacterModel> model_;

public:
    // The hero description given to the constructor; Model.Position is the fighter's logical
    // position, Model.IdInGame its id in the fight. (Inside this class the namespace is written
    // Game::Model, since this member hides it.)
    Game::Model::CharacterModel& Model;
    Team MyTeam;
    Team EnemyTeam;
    // The cell the fighter holds (Using): the one it stands on, or while walking the one it walks
    // into. Null before the fighter is placed.
    BattleGrid::Cell* CurrentCell = nullptr;
    // The point the fighter walks to: the centre of CurrentCell when a step is planned.
    Engine::Vector3 currentMyPos;

protected:
    View::IViewManager& viewManager;
    ICoreManager& coreManager;

    // What every tick reads, from here to the behaviour counters, lies in one cache line beside the
    // view and the director.
    Character* currentTarget = nullptr;
    CharacterState currentState = CharacterState::None;
    float attackTime = 0;
    float attackDealDamageTime = 0;
    float delayAttack = 0;
    float currentCooldownSkill = 0;
    bool isStartCooldownSkill = false;
    bool isAutoPlaySkill = false;
    bool isRequestPlaySkill = false;

private:
    // Whether the view takes commands, asked once: a view's answer is fixed for its lifetime.
    const bool viewListens_;
    Logic::CharacterComponentStatus componentStatus_;

protected:
    float skillTime = 0;
    BattleGrid::Path listCellMove;
    Character* lastAttacker = nullptr;
    TargetMap dictCharacterBeActiveSkill;
    TargetMap dictCharacterBePassiveSkill;
    BattleGrid* battleGrid = nullptr;
    // The running routines of the active skill, on the logic's routine host.
    std::vector<Engine::RoutineHandle, Engine::PoolAllocator<Engine::RoutineHandle>> listCorountineSkill;
    std::vector<std::shared_ptr<IRegisterPassive>> listTriggerPassive;

private:
    // Builds and hands over a command of class `Command` about this fighter, filled by `fill`, when
    // the view listens.
    template <class Command, class Fill>
    void SendAction(Fill&& fill) {
        if (viewListens_)
            BuildAction<Command>(fill);
    }
    // Out of line, so that the ticks of a fight on a view that does not listen carry none of the
    // commands' code.
    template <class Command, class Fill>
    [[gnu::noinline]] void BuildAction(Fill& fill) {
        Command command(Model.IdInGame);
        fill(command);
        viewManager.DoAction(command);
    }
    template <class Command>
    void SendAction() {
        SendAction<Command>([](Command&) {});
    }
    // The frame's scaled time, which every timer of the fight counts.
    static float FrameTime() { return Engine::World::Current().time().deltaTime; }
    // The parts of UpdateBattle that count time, given the frame's scaled time (read once a tick).
    void UpdateCooldownSkill(float frameTime);
    void UpdateAttackTimeDelay(float frameTime);

    void SendStopMove(const std::string& targetCharacterId = {});
    void SendStopAttack();
    // ActionStopSkill (with the cinematic reset for the player team) and the skill routines stopped.
    void StopSkill();
    void RaiseEvent(const EventTriggerPassiveSkill& eventBase);
    // Whether `other` stands on this fighter's cell or one of the eight around it.
    bool IsNextTo(const Character& other) const {
        if (!CurrentCell || !other.CurrentCell)
            return false;
        return std::abs(CurrentCell->X - other.CurrentCell->X) <= 1 &&
               std::abs(CurrentCell->Y - other.CurrentCell->Y) <= 1;
    }
    // The flight `flight` of a ranged blow has ended: the hit lands on the current target, if any is
    // alive.
    void LandProjectile(uint64_t flight);

    Logic::CharacterStat characterStat_;
    Logic::CharacterStatus characterStatus_;
    Logic::CharacterReport report_;
    std::vector<SharedGroup> listPowerUp_;
    // A ranged blow in flight: its number (the fighter's own count), its routine and what it carries.
    struct Flight {
        uint64_t flight = 0;
        Engine::RoutineHandle handle;
        int damage = 0;
        float criticalDamage = 1;
        bool isCritical = false;
    };
    // The flights started by this fighter and not yet landed, stopped if the fighter goes first.
    std::vector<Flight, Engine::PoolAllocator<Flight>> listProjectile;
    uint64_t lastFlight = 0;
    // Set while the death is carried out: the fighter, not yet Die, takes no more hits or heals.
    bool isDying = false;
    // Cancelled when the fighter is destroyed, ending its end-of-fight task.
    Engine::CancellationTokenSource lifetime;
};

}  // namespace Brennic::Game::Logic
