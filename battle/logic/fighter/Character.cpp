/*
 * Runs one fighter through a fight: reset and readying, the per-frame tick, the end or cancelling
 * of the fight, and the upkeep of statuses, skill requests and passive triggers. ResetData has to
 * come before InitData, because it rebuilds the base stats that InitData multiplies by the
 * bonuses. UpdateBattle counts timers and statuses first and then dispatches on currentState,
 * which the handlers change to steer later ticks. Skill requests wait in isRequestPlaySkill until
 * the tick serves them, and visible events leave as commands through SendAction.
 */
#include "battle/logic/fighter/Character.h"

#include <cmath>
#include <stdexcept>

#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/ICoreManager.h"
#include "battle/logic/ground/IRegisterPassive.h"
#include "platform/core/Awaitables.h"
#include "platform/core/World.h"

namespace Brennic::Game::Logic {

namespace {

// Does nothing for an empty handle or when no world is current, so a fighter can be destroyed
// after the world has gone.
void StopRoutine(Engine::RoutineHandle handle) {
    if (!handle)
        return;
    if (Engine::World* world = Engine::World::TryCurrent())
        world->StopRoutine(handle);
}

}  // namespace

// Model refers to the object behind model_, so model_ has to stay declared, and thus initialised,
// before it.
Character::Character(std::shared_ptr<Game::Model::CharacterModel> model, View::IViewManager& viewManager,
                     ICoreManager& coreManager)
    : model_(std::move(model)),
      Model(*model_),
      viewManager(viewManager),
      coreManager(coreManager),
      viewListens_(viewManager.ListensToActions()) {}

Character::~Character() {
    lifetime.Cancel();
    for (const Flight& flight : listProjectile)
        StopRoutine(flight.handle);
    for (Engine::RoutineHandle handle : listCorountineSkill)
        StopRoutine(handle);
}

void Character::ResetData(bool haveResetReport) {
    // battleGrid starts null and UpdateStateNone uses it unchecked, so a reset has to come before
    // the first tick.
    battleGrid = &coreManager.GetBattleGrid();
    currentTarget = nullptr;
    lastAttacker = nullptr;
    attackTime = 0;
    attackDealDamageTime = 0;
    delayAttack = 0;
    currentState = CharacterState::None;

    characterStatus_.ResetAll();
    componentStatus_.ResetAll();
    characterStat_.ResetAll();
    const BattleData& data = coreManager.GetBattleData();
    // Enemy fighters count as the boss only in a dungeon fight; the player's fighters there still
    // grow by the normal rules. InitData tests the same pair before it reports the boss's hit
    // points.
    if (coreManager.CurrentBattleState() == Define::BattleState::Dungeon &&
        MyTeam.TeamId == Define::IdTeam::Enemy)
        characterStat_.baseStat.UpdateStatBoss(Model, *data.DataConfigs);
    else
        characterStat_.baseStat.UpdateStatNormalCharacter(Model, *data.DataConfigs);

    isStartCooldownSkill = false;
    // Read after the base stats are rebuilt. The value is full but not running, so
    // IsCooldownRunning stays false until something sets isStartCooldownSkill.
    currentCooldownSkill = characterStat_.Cooldown();
    listCorountineSkill.clear();
    if (haveResetReport)
        report_.ResetData();

    isRequestPlaySkill = false;
    isAutoPlaySkill = false;
    currentMyPos = Model.Position;
    listCellMove.clear();
    listPowerUp_ = {};
    // Resets happen between fights, when the battle loop stops every routine anyway, and at death,
    // after which a landing blow finds no target: the record of flights is dropped with them.
    for (const Flight& flight : listProjectile)
        StopRoutine(flight.handle);
    listProjectile.clear();
    UnRegisterAllPassiveSkill();
}

void Character::InitData(const std::vector<Game::Model::BonusStat>& listBonusStat, bool isAutoPlay) {
    characterStat_.baseStat.UpdateStatByTeamBuff(listBonusStat);
    // Filled after the bonuses, so that full means the raised maximum: with no other modifiers, a
    // base of 1000 and an HpPercent bonus of 0.2 start the fight at 1200 of 1200.
    characterStat_.CurrentHp(characterStat_.MaxHp());
    isAutoPlaySkill = isAutoPlay;
    if (coreManager.CurrentBattleState() != Define::BattleState::IdleLoop)
        InitLogicTriggerPassive();

    if (coreManager.CurrentBattleState() == Define::BattleState::Dungeon &&
        MyTeam.TeamId == Define::IdTeam::Enemy) {
        SendAction<Game::Model::ActionUpdateDungeonBoss>([&](auto& action) {
            action.CurrentMaxHp = characterStat_.MaxHp();
            action.CurrentHp = characterStat_.CurrentHp();
        });
    }
}

void Character::ForcePosition(const Engine::Vector3& position) {
    // Both points move together; with currentMyPos left behind, a walk or DoAnimBattleEnd would
    // carry the fighter back to the old place. CurrentCell is not touched here: the next tick in
    // state None claims the cell underneath.
    Model.Position = position;
    currentMyPos = position;
}

// These are plain pointers that nothing clears by itself, so this has to run before the departing
// fighter is destroyed.
void Character::ForgetCharacter(const Character& gone) {
    if (currentTarget == &gone)
        currentTarget = nullptr;
    if (lastAttacker == &gone)
        lastAttacker = nullptr;
    // The erase edits the shared list in place, so routines holding the same list see the removal
    // too. A list stored under two keys is visited twice, and the second visit finds nothing.
    for (auto* targets : {&dictCharacterBeActiveSkill, &dictCharacterBePassiveSkill})
        for (auto& [group, list] : *targets)
            if (list)
                std::erase(*list, &gone);
    for (const auto& [id, status] : characterStatus_.dictCurrentStatus)
        if (status)
            status->ForgetCharacter(gone);
}

// --- The tick ----------------------------------------------------------------------------------------

// Every fighter runs it at every tick: the parts defined in this file are folded into it.
[[gnu::flatten]] void Character::UpdateBattle() {
    if (IsDied())
        return;
    // Only the frame loop changes the frame's time: one read serves the whole tick.
    const float frameTime = FrameTime();
    UpdateCooldownSkill(frameTime);
    // A status may kill the fighter here. The tick still goes on, because the later steps test for
    // death themselves and the switch has an empty branch for Die.
    characterStatus_.UpdateStatus();
    UpdateAttackTimeDelay(frameTime);
    // Served before the switch, so a skill that starts now is already handled in its new state
    // this tick. The flag is cleared even when PlaySkill declines, so a refused request is not
    // retried.
    if (isRequestPlaySkill) {
        PlaySkill();
        isRequestPlaySkill = false;
    }
    switch (currentState) {
        case CharacterState::None:
            UpdateStateNone();
            break;
        case CharacterState::MoveToTarget:
            UpdateMoveToPosition();
            break;
        case CharacterState::WaitSkillComplete:
            UpdateWaitSkillComplete();
            break;
        case CharacterState::WaitAttackCooldown:
            UpdateWaitAttackCooldown();
            break;
        case CharacterState::WaitActiveAttack:
            UpdateWaitActiveAttack();
            break;
        case CharacterState::WaitAttackComplete:
            UpdateWaitAttackComplete();
            break;
        case CharacterState::Die:
            break;
    }
}

void Character::UpdateCooldownSkill() {
    UpdateCooldownSkill(FrameTime());
}

void Character::UpdateCooldownSkill(float frameTime) {
    if (coreManager.CurrentBattleState() == Define::BattleState::IdleLoop || IsDied())
        return;
    bool isSkillReady = false;
    // Running out takes several ticks: with 0.05 s left and frames of 0.1 s, the first tick
    // reaches -0.05, the second clears the flag and the third reports the skill ready.
    // RequestPlaySkill already stops refusing on account of the cooldown after the first.
    if (isStartCooldownSkill) {
        if (currentCooldownSkill > 0)
            currentCooldownSkill -= frameTime;
        else
            isStartCooldownSkill = false;
    } else if (componentStatus_.cantPlaySkill < 1) {
        isSkillReady = true;
        if (isAutoPlaySkill) {
            // A player's fighter asks through the director, while another team's fighter raises
            // its own flag, which UpdateBattle serves later in the same tick.
            if (MyTeam.TeamId == Define::IdTeam::Player)
                coreManager.RequestPlaySkill(Model.IdInGame, MyTeam.TeamId);
            else if (currentState != CharacterState::WaitSkillComplete && !IsDied())
                isRequestPlaySkill = true;
        }
    }
    SendAction<Game::Model::ActionNormal::ActionUpdateCooldownSkill>([&](auto& action) {
        // The percentage is the share of the wait already done: 2 s left of 8 gives 0.75. The last
        // step can leave the remaining time below 0, which gives slightly more than 1.
        const float cooldown = characterStat_.Cooldown();
        // A skill without a cooldown is ready as soon as nothing is left to wait.
        action.PercentCooldown =
            cooldown > 0 ? 1 - currentCooldownSkill / cooldown : (currentCooldownSkill > 0 ? 0.0f : 1.0f);
        action.IsSkillReady = isSkillReady;
    });
}

void Character::UpdateAttackTimeDelay() {
    UpdateAttackTimeDelay(FrameTime());
}

void Character::UpdateAttackTimeDelay(float dt) {
    if (IsDied())
        return;
    if (currentState != CharacterState::WaitActiveAttack &&
        currentState != CharacterState::WaitAttackComplete) {
        // Timers stop at the first value at or below 0, not at 0 itself: 0.01 less a frame of
        // 0.016 ends at -0.006. Code that reads them has to compare with > 0, not test for
        // equality.
        if (delayAttack > 0)
            delayAttack -= dt;
        return;
    }
    if (attackDealDamageTime > 0)
        attackDealDamageTime -= dt;
    if (attackTime > 0)
        attackTime -= dt;
}

void Character::UpdateStateNone() {
    if (IsDied())
        return;
    // The walk starts over from the cell underneath, which becomes the only entry of the path.
    // This has to precede the reach tests below, since they compare the cells both fighters hold.
    CurrentCell = &battleGrid->ClaimCell(CurrentCell, Model.Position.x, Model.Position.z);
    currentMyPos = CurrentCell->CenterPosition;
    listCellMove.clear();
    listCellMove.push_back(CurrentCell);

    // Availability is tested first because it drops a dead or untargetable target, and because the
    // reach test alone is true for a ranged fighter even without a target.
    if (CheckTargetAvailable() && CheckTargetCanAttack() && componentStatus_.cantAttack <= 0) {
        currentState = CharacterState::WaitAttackCooldown;
        return;
    }
    // A rooted melee fighter cannot approach anyone, so it takes the first adjacent enemy in table
    // order, not the nearest, or stays in None and looks again next tick. A rooted ranged fighter
    // goes on to FindTarget.
    if (componentStatus_.cantMove > 0 && Model.IsMeleeCharacter()) {
        if (componentStatus_.cantAttack > 0)
            return;
        for (auto& [id, other] : coreManager.GetCurrentCharacters()) {
            if (!other || other->IsDied() || other->MyTeam.TeamId != EnemyTeam.TeamId)
                continue;
            if (other->componentStatus_.cantBeTarget <= 0 && IsNextTo(*other)) {
                currentTarget = other.get();
                currentState = CharacterState::WaitAttackCooldown;
                return;
            }
        }
        return;
    }
    if (!FindTarget()) {
        SendStopMove();
        return;
    }
    FindPosition();
    currentState = CharacterState::MoveToTarget;
}

Engine::Task<void> Character::DoAnimBattleEnd() {
    while (currentState == CharacterState::WaitSkillComplete) {
        // The ticks have stopped by now, so this call is what runs skillTime down and eventually
        // leaves the state.
        UpdateWaitSkillComplete();
        co_await Engine::NextFrame(lifetime.Token());
    }
    // The bound applies to the squared distance, so 1e-10 means within 0.00001 units. MoveTowards
    // stops at its goal instead of passing it, so a fighter with a usable speed arrives.
    while ((Model.Position - currentMyPos).sqrMagnitude() >= 1e-10f) {
        const float speed = characterStat_.SpeedRun();
        // The negated comparison catches zero, negative and NaN speeds; the second test catches
        // infinity, which times a frame time of 0 would give NaN.
        if (!(speed > 0) || !std::isfinite(speed)) {
            // A fighter that cannot walk would never arrive, and the fight would never close: it
            // steps into its cell at once.
            ActionMoveTo(currentMyPos);
            break;
        }
        ActionMoveTo(Engine::Vector3::MoveTowards(Model.Position, currentMyPos, speed * FrameTime()));
        co_await Engine::NextFrame(lifetime.Token());
    }
    if (currentState == CharacterState::MoveToTarget)
        SendStopMove();
}

void Character::DoCancelBattle() {
    if (currentState == CharacterState::MoveToTarget)
        SendStopMove();
    else if (currentState == CharacterState::WaitSkillComplete)
        StopSkill();
}

// --- Commands and events -----------------------------------------------------------------------------

void Character::SendStopMove(const std::string& targetCharacterId) {
    SendAction<Game::Model::ActionStopMove>(
        [&](auto& action) { action.TargetCharacterId = targetCharacterId; });
}

void Character::SendStopAttack() {
    SendAction<Game::Model::ActionNormal::ActionStopAttack>();
}

// The state is left to the caller: UpdateWaitSkillComplete sets None afterwards, while
// DoCancelBattle keeps it.
void Character::StopSkill() {
    const bool player = MyTeam.TeamId == Define::IdTeam::Player;
    SendAction<Game::Model::ActionNormal::ActionStopSkill>(
        [&](auto& action) { action.haveResetCinematicSkill = player; });
    CancelAllCorountineSkill();
}

void Character::RaiseEvent(const EventTriggerPassiveSkill& eventBase) {
    coreManager.ActiveTriggerPassive(eventBase);
}

// --- Statuses ----------------------------------------------------------------------------------------

void Character::OnRemoveStatus(Game::Model::LogicBaseStatus& logicBaseStatus) {
    // Shares ownership until the method ends: taking the status out of the store may drop its last
    // other reference, yet its id and behaviour are read afterwards.
    const auto keep = logicBaseStatus.weak_from_this().lock();
    // Compared by address, because a newer status may be stored under the same id, and an outdated
    // one must not remove its successor.
    if (characterStatus_.GetLogicBaseStatusByIdLogic(logicBaseStatus.IdStatus()) != &logicBaseStatus)
        return;
    if (!characterStatus_.RemoveStatusForCharacter(logicBaseStatus.IdStatus(), *this))
        return;
    CheckUnderNegativeStatus(false, logicBaseStatus);
    SendAction<Game::Model::ActionRemoveStatus>([&](auto& action) {
        action.StatusId = logicBaseStatus.IdStatus();
        // Read after the removal, so the view learns whether something else still bars the skill.
        action.CantPlaySkill = componentStatus_.cantPlaySkill > 0;
    });
}

void Character::RemoveAllStatus() {
    characterStatus_.RemoveAllStatus();
}

void Character::CheckUnderNegativeStatus(bool isAdd, const Game::Model::LogicBaseStatus& logicBaseStatus) {
    if (logicBaseStatus.StatusBehavior() != Define::StatusBehaviorType::Negative)
        return;
    EventUnderNegativeStatus event;
    event.IdCharacterReceiver = Model.IdInGame;
    event.IsUnderNegative = isAdd;
    RaiseEvent(event);
}

// --- The active skill and the passive triggers -------------------------------------------------------

bool Character::RequestPlaySkill() {
    if (currentState == CharacterState::WaitSkillComplete || IsDied() || componentStatus_.cantPlaySkill > 0 ||
        IsCooldownRunning())
        return false;
    // Only a flag, since the tick plays the skill after the statuses have run. A second request
    // before then is accepted and changes nothing.
    isRequestPlaySkill = true;
    return true;
}

void Character::UpdateWaitSkillComplete() {
    if (componentStatus_.cantPlaySkill > 0) {
        StopSkill();
        currentState = CharacterState::None;
    } else if (skillTime < 0) {
        currentState = CharacterState::None;
        // Forgotten, not stopped: a group still running when the skill time ends goes on, whereas
        // the break-off above stops its routines through StopSkill.
        listCorountineSkill.clear();
    } else {
        // The end needs a value below 0, so 0.5 s at frames of 0.25 s goes 0.25, 0, -0.25, and the
        // fourth call returns to None.
        skillTime -= FrameTime();
    }
}

void Character::CancelAllCorountineSkill() {
    for (Engine::RoutineHandle handle : listCorountineSkill)
        StopRoutine(handle);
}

void Character::UnRegisterAllPassiveSkill() {
    if (listTriggerPassive.empty())
        return;
    // Taken out first, so that a trigger unregistering its owner again finds nothing to do.
    std::vector<std::shared_ptr<IRegisterPassive>> triggers = std::move(listTriggerPassive);
    listTriggerPassive.clear();
    // The local list keeps each trigger alive through its own unregistering, even if the director
    // lets go of it there.
    for (const auto& trigger : triggers)
        if (trigger)
            coreManager.UnRegisterPassive(*trigger);
}

}  // namespace Brennic::Game::Logic
