// The normal attack cycle of a fighter: the delay between swings, the swing, and the blow that lands
// at its damage moment (at once for a melee fighter, by a projectile for a ranged one).
#include <algorithm>
#include <cmath>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/ActionNormal.h"
#include "battle/logic/ground/BattleRandom.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/ICoreManager.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "battle/logic/ground/Projectile.h"
#include "platform/core/World.h"

namespace Brennic::Game::Logic {

// Begins a swing once the delay is over: it loads the timers, announces the swing and hands over
// to UpdateWaitActiveAttack. No damage is dealt here.
void Character::UpdateWaitAttackCooldown() {
    if (IsDied())
        return;
    // Tested before the delay, so a fighter that loses its target or is barred from attacking
    // leaves the cycle at once instead of waiting out delayAttack first.
    if (!(CheckTargetAvailable() && componentStatus_.cantAttack <= 0 && CheckTargetCanAttack())) {
        currentState = CharacterState::None;
        return;
    }
    if (delayAttack > 0)
        return;
    // Added to what is left, not set afresh, so time overrun by the last swing is taken off this
    // one: a remainder of -0.02 with an attack time of 1.0 gives 0.98. The other two timers start
    // anew with each swing.
    attackTime += characterStat_.AttackTime();
    attackDealDamageTime = characterStat_.AttackDealDamageTime();
    delayAttack = characterStat_.DelayAttack();
    SendAction<Game::Model::ActionNormal::ActionNormalAttack>(
        [&](auto& action) { action.TargetCharacterId = currentTarget->Model.IdInGame; });
    currentState = CharacterState::WaitActiveAttack;
}

// Waits for the damage moment of the announced swing and then deals exactly one blow, either
// directly or as a projectile. The cycle goes on in UpdateWaitAttackComplete.
void Character::UpdateWaitActiveAttack() {
    if (IsDied())
        return;
    if (componentStatus_.cantAttack > 0 || !CheckTargetAvailable()) {
        currentState = CharacterState::None;
        return;
    }
    if (!CheckTargetCanAttack()) {
        SendStopAttack();
        currentState = CharacterState::None;
        return;
    }
    if (attackDealDamageTime > 0)
        return;

    // The critical roll, its multiplier and the attack value are fixed before any event goes out,
    // so reactions that change the fighter's stats no longer alter this blow, and a projectile
    // lands with the numbers of its launch.
    const bool isCritical = BattleRandom::Current().Chance(characterStat_.Critical());
    const float multiplier = isCritical ? characterStat_.CriticalDamage() : 1.0f;
    const int damage = characterStat_.Attack();
    // The reactions to one event may kill either fighter or change the target before the next.
    auto engaged = [this] { return currentTarget && !IsDied() && !currentTarget->IsDied(); };

    if (engaged()) {
        EventAttack event;
        event.IdCharacterAttack = Model.IdInGame;
        event.IsCritical = isCritical;
        RaiseEvent(event);
    }
    if (engaged()) {
        EventBeHit event;
        event.IdCharacterBeHit = currentTarget->Model.IdInGame;
        RaiseEvent(event);
    }
    if (engaged()) {
        const Logic::CharacterStat& stat = currentTarget->characterStat_;
        EventAttackEnemyBelowHp event;
        // The share is taken before this blow's damage: 30 of 120 hit points give 0.25. Without
        // the casts the integer division would give 0.
        event.PercentHpEnemyRemain = static_cast<float>(stat.CurrentHp()) / static_cast<float>(stat.MaxHp());
        event.IdCharacterAttack = Model.IdInGame;
        RaiseEvent(event);
    }
    if (engaged()) {
        EventAttackEnemyNegativeStatus event;
        event.IdCharacterAttack = Model.IdInGame;
        event.EnemyHaveNegativeStatus =
            currentTarget->characterStatus_.HaveBehaviorStatus(Define::StatusBehaviorType::Negative);
        RaiseEvent(event);
    }

    // Stays 0 for a blow that lands at once; for a projectile it carries the flight's length to
    // the action sent below.
    float flightTime = 0;
    if (engaged()) {
        const float speed = Model.ProjectileSpeed;
        // A distance of 12 at speed 8 flies for 1.5 seconds. The test of the speed avoids a
        // division by 0.
        const float moveTime =
            speed > 0 ? Engine::Vector3::Distance(Model.Position, currentTarget->Model.Position) / speed : 0;
        LogicCorountineService* host = LogicCorountineService::Instance();
        // A speed of 0 or less (or a flight that is not a number of seconds) would never land, and a
        // fight without a running routine host cannot fly anything: such a blow lands at once, as a
        // melee blow does.
        if (Model.IsMeleeCharacter() || !(speed > 0) || !std::isfinite(moveTime) || !host ||
            !host->isActiveAndEnabled()) {
            // The raw attack value is passed on, since OnTakeDamage itself applies the defence,
            // the critical multiplier and the race bonus.
            currentTarget->OnTakeDamage(*this, true, damage, multiplier, isCritical);
            CheckPROCChangeStatus();
        } else {
            Game::Model::Projectile projectile;
            projectile.CriticalDamage = multiplier;
            projectile.Damage = damage;
            projectile.MoveTime = moveTime;
            projectile.CurrentTargetCharId = currentTarget->Model.IdInGame;
            projectile.ListStatus.reset();
            // The flight is recorded before it starts, and the routine carries only its number.
            const uint64_t flight = ++lastFlight;
            // LandProjectile looks the blow up by this number, so a flight taken off the list
            // deals nothing even if its routine still fires. The handle is filled in once the
            // routine has started.
            listProjectile.push_back({flight, {}, damage, multiplier, isCritical});
            const Engine::RoutineHandle handle = host->StartCoroutine(
                projectile.CorountineProjectile([this, flight] { LandProjectile(flight); }));
            if (handle)
                listProjectile.back().handle = handle;
            else
                listProjectile.pop_back();
            flightTime = moveTime;
        }
    }
    if (engaged()) {
        SendAction<Game::Model::ActionNormal::ActionActiveNormalAttack>([&](auto& action) {
            action.ActiveIndex = 0;
            action.MainTargetId = currentTarget->Model.IdInGame;
            action.ListProjectileMoveTime = {flightTime};
            action.ListTargetIds = {currentTarget->Model.IdInGame};
        });
    }
    // If a reaction killed the fighter, UpdateCharacterDie has already set the state to Die, and
    // it must not be overwritten.
    if (!IsDied())
        currentState = CharacterState::WaitAttackComplete;
}

// Called at the end of a projectile's flight; a number that is no longer listed is ignored.
void Character::LandProjectile(uint64_t flight) {
    const auto landed = std::find_if(listProjectile.begin(), listProjectile.end(),
                                     [flight](const Flight& entry) { return entry.flight == flight; });
    if (landed == listProjectile.end())
        return;
    // Copied and erased before the damage, because the reactions to it may change listProjectile
    // and leave the iterator dangling. It also keeps one flight from landing twice.
    const Flight blow = *landed;
    listProjectile.erase(landed);
    if (!currentTarget || currentTarget->IsDied())
        return;
    currentTarget->OnTakeDamage(*this, true, blow.damage, blow.criticalDamage, blow.isCritical);
    CheckPROCChangeStatus();
}

// Lets the rest of the swing run out after the blow. With an attack time of 1.0 and a damage time
// of 0.4, the blow falls at 0.4 and the remaining 0.6 passes here.
void Character::UpdateWaitAttackComplete() {
    if (IsDied())
        return;
    if (componentStatus_.cantAttack > 0) {
        currentState = CharacterState::None;
        return;
    }
    if (!CheckTargetCanAttack()) {
        SendStopAttack();
        currentState = CharacterState::None;
        return;
    }
    if (attackTime <= 0)
        currentState = CharacterState::WaitAttackCooldown;
}

}  // namespace Brennic::Game::Logic
