// The effect instances of the skill document at work: a group's instances applied to its targets,
// one handler per instance kind, areas, the bouncing projectile, removal by behaviour and the pulse of
// a damage aura. Damage and healing go through the fighter's damage and healing entry points.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/BattleRandom.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/ground/ICoreManager.h"
#include "platform/core/ScratchVector.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "server/rules/Utilities.h"

namespace Brennic::Game::Logic {

namespace {

namespace M = Game::Model;
using Engine::Mathf;

// A bounce that finds no other fighter hits the same one again after this long.
constexpr float kBounceSameTargetTime = 0.6f;

// Only the Target source reads the target's stats; every other source value falls back to the
// caster's.
float StatOf(Define::SourceStatType source, Define::StatType type, const Character& caster,
             const Character& target) {
    return (source == Define::SourceStatType::Target ? target : caster)
        .CharacterStat()
        .GetStatByTypeStat(type);
}

// Applies one instance to one target for ActiveSkillDetail. Life steal and sacrifice are left to the
// end of the call, which applies them once.
class InstanceApplier final : public M::InstanceActionVisitor {
public:
    // The total is held by reference, so each damage handler adds to the running sum that
    // ActiveSkillDetail reads once all targets are done.
    InstanceApplier(Character& caster, int64_t& totalDamage, bool isSingleTarget)
        : caster(caster), totalDamage(totalDamage), isSingleTarget(isSingleTarget) {}

    // Both members are set before Accept because a Visit overload gets only a plain reference to
    // the instance. The bounce needs the shared pointer, since its routine goes on after this call
    // has returned.
    void Apply(const std::shared_ptr<M::BaseInstanceAction>& instance, Character& on) {
        current = instance;
        target = &on;
        instance->Accept(*this);
    }

    void Visit(const M::AddStatusInstance& i) override { caster.ActiveAddStatusInstance(i, *target); }
    void Visit(const M::DealDamageInstance& i) override {
        caster.ActiveDealDamageInstance(i, *target, totalDamage, isSingleTarget);
    }
    void Visit(const M::HealInstance& i) override { caster.ActiveHealInstance(i, *target); }
    // A forced move changes nothing when it is applied here, and no command is sent for it.
    void Visit(const M::ForceMoveInstance&) override {}
    void Visit(const M::RemoveStatusInstance& i) override {
        target->OnRemoveAllStatusByBehavior(i.StatusBehavior);
        Command(i);
    }
    void Visit(const M::ResetCooldownInstance& i) override {
        target->ResetCooldownSkill(true);
        Command(i);
    }
    void Visit(const M::LifeStealInstance&) override {}
    // The caster's attack and critical figures are read once, at launch, so a stat change during
    // the flight does not alter later hits. The target's team is fixed here too, and every further
    // hop is chosen from it. Damage dealt by the routine is not added to totalDamage, so life
    // steal in the same group does not count it.
    void Visit(const M::BounceInstance&) override {
        caster.CheckAttackEnemyBelowHp(*target);
        caster.CheckAttackEnemyNegativeStatus(*target);
        const Logic::CharacterStat& stat = caster.CharacterStat();
        Character::StartLogicRoutine(
            caster.CalculatorBounceInstance(std::static_pointer_cast<const M::BounceInstance>(current),
                                            *target, target->MyTeam.TeamId, stat.Attack(), stat.Critical(),
                                            stat.CriticalDamage()),
            "a bounce");
    }
    // The added group is only stored on the target's power-up list here. An instance without a
    // group is skipped, which keeps null entries out of that list.
    void Visit(const M::PowerUpInstance& i) override {
        if (i.AddGroupInstance)
            target->ListPowerUp().push_back(i.AddGroupInstance);
    }
    void Visit(const M::SacrificeMaxHpInstance&) override {}
    void Visit(const M::SelfDestructInstance& i) override {
        caster.ActiveSelfDestructInstance(i, *target, totalDamage);
    }
    void Visit(const M::ModifyStatInstance& i) override { caster.ActiveModifyStatInstance(i, *target); }
    void Visit(const M::ReduceCooldownInstance& i) override {
        target->ReduceCooldownSkill(i.SecondsReduce);
        Command(i);
    }
    void Visit(const M::DealTrueDamageInstance& i) override {
        caster.ActiveDealTrueDamageInstance(i, *target, totalDamage, isSingleTarget);
    }
    // Death is set directly, with no damage, no hit event and nothing added to the total.
    void Visit(const M::ForceDeadInstance&) override { target->UpdateCharacterDie(); }

private:
    void Command(const M::BaseInstanceAction& i) {
        caster.SendInstanceCommand(i.InstanceSkillType, target->Model.IdInGame);
    }

    Character& caster;
    int64_t& totalDamage;
    const bool isSingleTarget;
    std::shared_ptr<M::BaseInstanceAction> current;
    Character* target = nullptr;
};

}  // namespace

// Works target by target, giving each one all instances in list order before moving to the next.
// Null and dead targets are skipped. That check is made once per target, so an instance that
// follows a fatal one in the list is still applied to the same target.
void Character::ActiveSkillDetail(std::span<const std::shared_ptr<M::BaseInstanceAction>> instances,
                                  std::span<Character* const> targets, Define::AbilityType /*abilityType*/,
                                  bool isSingleTarget) {
    int64_t totalDamage = 0;
    bool reached = false;
    InstanceApplier applier(*this, totalDamage, isSingleTarget);
    for (Character* target : targets) {
        if (!target || target->IsDied())
            continue;
        reached = true;
        for (const auto& instance : instances)
            if (instance)
                applier.Apply(instance, *target);
    }
    // With nobody reached, the caster neither heals nor pays its sacrifice.
    if (!reached)
        return;
    // Once per call, on everything the call dealt: the life steal heals by the whole, and the caster
    // pays its sacrifice once however many targets the group had.
    for (const auto& instance : instances) {
        // Two targets that lost 300 and 200 give a total of 500, so a Percent of 0.2 heals the
        // caster by 100. This has to wait until the loop above has finished, as the total is not
        // complete before.
        if (const auto* steal = dynamic_cast<const M::LifeStealInstance*>(instance.get())) {
            OnHealHP(Mathf::RoundToInt(steal->Percent * static_cast<float>(totalDamage)), *this);
            SendInstanceCommand(steal->InstanceSkillType, Model.IdInGame);
        } else if (const auto* sacrifice = dynamic_cast<const M::SacrificeMaxHpInstance*>(instance.get())) {
            // The cost is a share of maximum, not current, hit points: 0.1 of 2000 is 200. It goes
            // straight to OnLostHp rather than through OnTakeDamage, with the caster named as its
            // own source.
            OnLostHp(Model.IdInGame,
                     Mathf::RoundToInt(sacrifice->PercentMaxHp * static_cast<float>(characterStat_.MaxHp())),
                     false, true);
        }
    }
}

// Sides are seen from this fighter, not from mainTarget, which only supplies the centre of the
// area. Any AffectTo other than Enemies means this fighter's own team. The main target is
// therefore in the result only if it belongs to the chosen side, and the result may be empty.
Character::TargetList Character::GetListTargetInAoe(const M::AOE& aoe, const Character& mainTarget) {
    const Define::IdTeam side =
        aoe.AffectTo == Define::TargetType::Enemies ? EnemyTeam.TeamId : MyTeam.TeamId;
    TargetList inside;
    Engine::ScratchVector<Character*> team;
    coreManager.CollectCharactersByTeamId(side, *team);
    for (Character* candidate : team)
        if (aoe.HaveAffectByAoe(mainTarget.Model.Position, candidate->Model.Position))
            inside.push_back(candidate);
    return inside;
}

// With an area, the recipients come from the area lookup alone, so the target itself can be left
// out. A logic object is built anew for each recipient and moved into it, so no two recipients
// share one.
void Character::ActiveAddStatusInstance(const M::AddStatusInstance& instance, Character& target) {
    const TargetList recipients =
        instance.HaveAoe && instance.Aoe ? GetListTargetInAoe(*instance.Aoe, target) : TargetList{&target};
    for (Character* recipient : recipients) {
        for (const auto& status : instance.ListBaseStatus) {
            // A status that cannot be made (a link without a partner) is left out alone; the
            // recipient still gets the others.
            if (auto logic = InitLogicBaseStatus(status, *recipient))
                recipient->OnAddStatus(std::move(logic));
        }
    }
}

// Resolves one damage instance against the target or everyone in its area. The two passive checks
// run first and concern the main target only, so their events describe it as it was before this
// hit.
void Character::ActiveDealDamageInstance(const M::DealDamageInstance& instance, Character& target,
                                         int64_t& totalDamage, bool isSingleTarget) {
    // Ids are gathered only for a listening view; otherwise the strings are not copied and the
    // list stays empty.
    const bool listening = viewListens_;
    Engine::ScratchVector<std::string> ids;
    CheckAttackEnemyBelowHp(target);
    CheckAttackEnemyNegativeStatus(target);
    // One roll serves the whole area, so either all victims take a critical hit or none does. The
    // caster's chance and the instance's own are added together, and so are their critical damage
    // values.
    const bool isCritical = BattleRandom::Current().Chance(characterStat_.Critical() + instance.Critical);
    const float multiplier = isCritical ? characterStat_.CriticalDamage() + instance.CriticalDamage : 1.0f;
    const bool area = instance.HaveAoe && instance.Aoe;
    const TargetList victims = area ? GetListTargetInAoe(*instance.Aoe, target) : TargetList{&target};
    for (Character* victim : victims) {
        // The bonus depends on somebody's current hit points: the caster's own when the instance
        // targets Self, otherwise those of the victim at hand. It is worked out per victim for
        // that reason.
        const float bonus =
            instance.HaveBonusDamage
                ? GetBonusDamageOnCurrentHp(instance.ListBonusDamage,
                                            instance.Target == Define::TargetType::Self ? *this : *victim)
                : 0;
        const float stat = StatOf(instance.SourceStat, instance.TypeStat, *this, *victim);
        // The three parts are added before the stat multiplies them. A stat of 100 with
        // PercentDamage 1.5, 0.1 per debuff on a victim with two, and a bonus of 0.2 gives 100 *
        // 1.9 = 190. The critical multiplier is not included here but handed to OnTakeDamage
        // separately.
        float raw = stat * (instance.PercentDamage +
                            instance.BonusDamagePerDebuff *
                                static_cast<float>(victim->characterStatus_.TotalNegativeStatus) +
                            bonus);
        // An area hit does not count as single target, even when the caller passed isSingleTarget.
        // The check comes before rounding, while raw is still a float.
        if (!area && isSingleTarget)
            victim->CheckBonusDamageByBehaviorSkill(raw, Define::BehaviorSkillType::SingleTarget);
        EventBeHit hit;
        hit.IdCharacterBeHit = victim->Model.IdInGame;
        // The hit event goes out before the damage, so listeners are told while the victim still
        // has its earlier hit points.
        RaiseEvent(hit);
        totalDamage += victim->OnTakeDamage(*this, false, Mathf::RoundToInt(raw), multiplier, isCritical);
        if (listening)
            ids->push_back(victim->Model.IdInGame);
    }
    // One command covers all victims of the instance, which is why it stands after the loop.
    SendInstanceCommand(Define::InstanceSkillType::DealDamage, *ids);
}

// Does not call OnTakeDamage, so the steps wanted from a hit are made one by one here: attacker,
// hit event, returned damage, protection, sharing, reports and loss. There is no critical roll,
// and the stat is multiplied by PercentMaxHp alone.
void Character::ActiveDealTrueDamageInstance(const M::DealTrueDamageInstance& instance, Character& target,
                                             int64_t& totalDamage, bool isSingleTarget) {
    CheckAttackEnemyBelowHp(target);
    CheckAttackEnemyNegativeStatus(target);
    float raw = StatOf(instance.SourceStat, instance.TypeStat, *this, target) * instance.PercentMaxHp;
    if (isSingleTarget)
        target.CheckBonusDamageByBehaviorSkill(raw, Define::BehaviorSkillType::SingleTarget);
    // Immunity brings the amount to zero but does not end the call: the event, the status checks
    // and the command still follow.
    if (target.componentStatus_.noTakeDamage > 0)
        raw = 0;
    target.lastAttacker = this;
    EventBeHit hit;
    hit.IdCharacterBeHit = target.Model.IdInGame;
    RaiseEvent(hit);
    int damage = Mathf::RoundToInt(raw);
    // The order matters: the return status is given the damage before protection and sharing have
    // been dealt with.
    target.ReturnDamageByStatus(damage, *this);
    target.CheckProtectionStatus(*this, damage);
    target.CheckShareDamageStatus(*this, damage);
    // The reports count what the target really loses: after the shares, at most what it has left.
    if (!target.IsDied()) {
        // A hit of 300 on a target with 120 left is reported as 120 for both sides. This has to be
        // read before OnLostHp, which takes the hit points away.
        const int64_t counted = std::min<int64_t>(damage, target.characterStat_.CurrentHp());
        target.report_.TotalDamageTaken += counted;
        report_.TotalDamageDeal += counted;
    }
    // True damage goes past shields.
    target.OnLostHp(Model.IdInGame, damage, false, true);
    // The running total takes the whole amount, not the capped one used for the reports, so life
    // steal works from the larger number.
    totalDamage += damage;
    SendInstanceCommand(Define::InstanceSkillType::TrueDamage, target.Model.IdInGame);
}

// The share grows with the caster's fallen allies: HealPercent 0.5 plus 0.1 for each of two dead
// makes 0.7, which on a stat of 200 heals 140.
void Character::ActiveHealInstance(const M::HealInstance& instance, Character& target) {
    const float fallen = instance.HaveCountFallenAllies
                             ? instance.PercentIncrease *
                                   static_cast<float>(coreManager.GetTotalAllianceDeadByTeamId(Model.TeamId))
                             : 0;
    // The amount is fixed once from the caster or the main target. Everyone in the area gets all
    // of it; it is not split, nor worked out again from each recipient's stats.
    const float amount =
        StatOf(instance.SourceStat, instance.TypeStat, *this, target) * (instance.HealPercent + fallen);
    const TargetList recipients =
        instance.HaveAoe && instance.Aoe ? GetListTargetInAoe(*instance.Aoe, target) : TargetList{&target};
    for (Character* recipient : recipients)
        recipient->OnHealHP(Mathf::RoundToInt(amount), *this);
}

// Hits the enemy team and then kills the caster. The given target supplies the hit point bonus,
// the centre of the area and, for a Target source, the stat, so all victims are hit with figures
// taken from that one fighter.
void Character::ActiveSelfDestructInstance(const M::SelfDestructInstance& instance, Character& target,
                                           int64_t& totalDamage) {
    const bool listening = viewListens_;
    Engine::ScratchVector<std::string> ids;
    CheckAttackEnemyBelowHp(target);
    CheckAttackEnemyNegativeStatus(target);
    // Only the caster's own critical values count here, and the single roll holds for all victims.
    const bool isCritical = BattleRandom::Current().Chance(characterStat_.Critical());
    const float multiplier = isCritical ? characterStat_.CriticalDamage() : 1.0f;
    const float bonus =
        instance.HaveBonusDamage ? GetBonusDamageOnCurrentHp(instance.ListBonusDamage, target) : 0;
    // An area is built on the spot so that the usual lookup can be used. Its radius is the largest
    // finite float, which leaves the choice of victims to the team rather than the distance.
    M::AOE everyone;
    everyone.AffectTo = Define::TargetType::Enemies;
    everyone.TypeAoe = Define::AOEType::Circle;
    everyone.Radius = std::numeric_limits<float>::max();
    for (Character* victim : GetListTargetInAoe(everyone, target)) {
        EventBeHit hit;
        hit.IdCharacterBeHit = victim->Model.IdInGame;
        RaiseEvent(hit);
        const float stat = StatOf(instance.SourceStat, instance.TypeStat, *this, target);
        // With BaseDamage 2, a bonus of 0.5 and a stat of 80, each victim is dealt 200 before the
        // critical multiplier and its own handling of damage.
        totalDamage += victim->OnTakeDamage(
            *this, false, Mathf::RoundToInt((instance.BaseDamage + bonus) * stat), multiplier, isCritical);
        if (listening)
            ids->push_back(victim->Model.IdInGame);
    }
    SendInstanceCommand(Define::InstanceSkillType::DealDamage, *ids);
    // The caster dies last, after its hits have been dealt and reported, and it dies even when the
    // area held nobody.
    UpdateCharacterDie();
}

void Character::ActiveModifyStatInstance(const M::ModifyStatInstance& instance, Character& target) {
    target.characterStat_.AddModifyStatCharacter(instance.ListBonusStat);
    // The view is told which stat types changed, not by how much. A type that occurs twice in the
    // list is sent twice.
    SendAction<M::ActionAddModifyStat>([&](auto& action) {
        action.CharBeAffect = target.Model.IdInGame;
        for (const M::BonusStat& bonus : instance.ListBonusStat)
            action.ListStatBonus.push_back(bonus.Type);
    });
}

// --- The bouncing projectile -------------------------------------------------------------------------

Engine::Routine Character::CalculatorBounceInstance(std::shared_ptr<const M::BounceInstance> instance,
                                                    Character& firstTarget, Define::IdTeam team,
                                                    int damageBase, float critical, float criticalDamage) {
    // The token is copied into the routine because the caster may be gone when the wait ends;
    // after that only locals can be read until the token has been asked.
    const Engine::CancellationToken life = lifetime.Token();
    Character* current = &firstTarget;
    int hits = 0;
    // TotalBounce counts hits, the first one included: 3 means three hits with two flights between
    // them, and 0 or less means no hit at all.
    while (hits < instance->TotalBounce) {
        ActiveBounceInstance(*current, *instance, damageBase, critical, criticalDamage);
        // Leaving here, before a next target is picked, keeps a projectile from being sent off
        // after the last hit.
        if (++hits >= instance->TotalBounce)
            co_return;
        Character* next = current;
        float moveTime = kBounceSameTargetTime;
        {
            // Given back before the routine waits.
            Engine::ScratchVector<Character*> others;
            coreManager.CollectRandomCharacterByTeamId(team, 1, current->Model.IdInGame, *others);
            if (!others->empty()) {
                Rpg::Utils::Utilities::Shuffle(*others);
                next = (*others)[static_cast<size_t>(
                    BattleRandom::Current().Range(0, static_cast<int>(others->size())))];
                // Six units at a speed of 12 take 0.5 seconds. A speed of zero gives infinity, or
                // not a number when the two stand on the same spot, and the check below catches
                // both.
                moveTime = Engine::Vector3::Distance(current->Model.Position, next->Model.Position) /
                           instance->ProjectileSpeed;
                // A speed the document should not have given (refused when it is read) hops as to the
                // same target.
                if (!std::isfinite(moveTime) || moveTime < 0)
                    moveTime = kBounceSameTargetTime;
            }
        }
        // Sent before the wait, with the same duration the routine then sleeps, so that the flight
        // shown and the next hit end together.
        SendAction<M::ActionMoveBounceProjectile>([&](auto& action) {
            action.IdTarget = next->Model.IdInGame;
            action.IdFrom = current->Model.IdInGame;
            action.MoveTime = moveTime;
        });
        co_yield Engine::WaitForSeconds{moveTime};
        // The order of these tests matters. The token comes first because IsOnField belongs to the
        // caster, and IsOnField comes before IsDied because next may no longer point to a living
        // object. If any of them fails, the remaining bounces are dropped.
        if (life.IsCancellationRequested() || !IsOnField(next) || next->IsDied())
            co_return;
        current = next;
    }
}

// Deals one hit of the chain. The critical roll is made here, so each bounce has its own, unlike
// an area hit where one roll serves everybody.
int Character::ActiveBounceInstance(Character& target, const M::BounceInstance& instance, int damageBase,
                                    float critical, float criticalDamage) {
    const bool isCritical = BattleRandom::Current().Chance(instance.Critical + critical);
    const float multiplier = isCritical ? instance.CriticalDamage + criticalDamage : 1.0f;
    // As in the other damage handlers, the bonus for the target's hit points adds to the factor.
    const float factor =
        1 + (instance.HaveBonusDamage ? GetBonusDamageOnCurrentHp(instance.ListBonusDamage, target) : 0);
    EventBeHit hit;
    hit.IdCharacterBeHit = target.Model.IdInGame;
    RaiseEvent(hit);
    // PercentDamage 0.8 on a base of 150 is 120, and a bonus of 0.25 makes the factor 1.25, so 150
    // is dealt before the multiplier.
    const int taken = target.OnTakeDamage(
        *this, false, Mathf::RoundToInt(instance.PercentDamage * static_cast<float>(damageBase) * factor),
        multiplier, isCritical);
    // Statuses follow the damage, so they have no part in the hit that brings them. One that
    // cannot be made is skipped and the rest are still added.
    if (instance.HaveAddStatus)
        for (const auto& status : instance.ListStatus)
            if (auto logic = InitLogicBaseStatus(status, target))
                target.OnAddStatus(std::move(logic));
    return taken;
}

// --- Statuses by behaviour, the damage aura, the passive checks ----------------------------------------

void Character::OnRemoveAllStatusByBehavior(Define::StatusBehaviorType behavior) {
    // Without a listening view the removal is done without collecting ids, since nobody would be
    // told of them.
    if (!viewListens_) {
        characterStatus_.RemoveAllStatusByBehavior(behavior);
        return;
    }
    Engine::ScratchVector<std::string> ids;
    characterStatus_.RemoveAllStatusByBehavior(behavior, &*ids);
    // Read after the removal, so the flag tells whether some remaining cause still blocks skills.
    // Every action sent below carries this same final state.
    const bool cantPlaySkill = componentStatus_.cantPlaySkill > 0;
    for (const std::string& id : ids)
        SendAction<M::ActionRemoveStatus>([&](auto& action) {
            action.StatusId = id;
            action.CantPlaySkill = cantPlaySkill;
        });
}

// One pulse of the aura. This fighter is the holder and the centre of the area, while the caster
// decides who counts as an enemy, is credited with the damage and gets the life steal. The two may
// be different fighters. Without an area nothing happens.
void Character::DealDamageOverLifeTime(float damage, const M::AOE* aoe, const M::BuffDpsAoeStatus& status,
                                       Character& caster) {
    if (!aoe)
        return;
    int64_t pulseTotal = 0;
    Engine::ScratchVector<Character*> enemies;
    coreManager.CollectCharactersByTeamId(caster.EnemyTeam.TeamId, *enemies);
    for (Character* victim : enemies) {
        if (victim->IsDied() || !aoe->HaveAffectByAoe(Model.Position, victim->Model.Position))
            continue;
        // Each victim starts from a fresh copy, so what the check does to the number for one
        // victim does not carry over to the next.
        float scaled = damage;
        victim->CheckBonusDamageByBehaviorSkill(scaled, Define::BehaviorSkillType::DoT);
        // The holder's own rate as its hero description gives it, whatever its statuses make of it.
        const bool isCritical = BattleRandom::Current().Chance(Model.Critical);
        // The chance is the holder's but the critical damage is the caster's current value. The
        // roll is made separately for each victim.
        const float multiplier = isCritical ? caster.CharacterStat().CriticalDamage() : 1.0f;
        pulseTotal += victim->OnTakeDamage(caster, false, Mathf::RoundToInt(scaled), multiplier, isCritical);
        victim->OnActiveStatus(status.IdStatus);
    }
    // The caster is healed once per pulse, from the sum over all victims: 0.1 of 400 heals 40.
    if (status.LifeSteal && status.LifeSteal->Percent > 0)
        caster.OnHealHP(Mathf::RoundToInt(status.LifeSteal->Percent * static_cast<float>(pulseTotal)),
                        caster);
}

// No threshold is judged here. The event carries the fraction that is left, for example 300 of
// 1200 as 0.25, and leaves the decision to its listeners. The casts matter, as whole number
// division would give 0 for anyone below full health. Fighters of the caster's own team raise
// nothing.
void Character::CheckAttackEnemyBelowHp(Character& charBeAffect) {
    if (charBeAffect.MyTeam.TeamId == MyTeam.TeamId)
        return;
    const Logic::CharacterStat& stat = charBeAffect.characterStat_;
    EventAttackEnemyBelowHp event;
    event.PercentHpEnemyRemain = static_cast<float>(stat.CurrentHp()) / static_cast<float>(stat.MaxHp());
    event.IdCharacterAttack = Model.IdInGame;
    RaiseEvent(event);
}

// The event is raised for every enemy attacked, with the flag false when it has no negative
// status, so listeners must read the flag and not take the event itself as proof.
void Character::CheckAttackEnemyNegativeStatus(Character& charBeAffect) {
    if (charBeAffect.MyTeam.TeamId == MyTeam.TeamId)
        return;
    EventAttackEnemyNegativeStatus event;
    event.IdCharacterAttack = Model.IdInGame;
    event.EnemyHaveNegativeStatus =
        charBeAffect.characterStatus_.HaveBehaviorStatus(Define::StatusBehaviorType::Negative);
    RaiseEvent(event);
}

// The ids are copied into the action, so callers may pass a scratch list that is given back when
// they return.
void Character::SendInstanceCommand(Define::InstanceSkillType type, std::span<const std::string> ids) {
    SendAction<M::ActionActiveInstanceSkill>([&](auto& action) {
        action.InstanceType = type;
        action.ListCharBeAffect.assign(ids.begin(), ids.end());
    });
}

// Views the single id as a list of one without copying it; the view is needed only for the length
// of the call.
void Character::SendInstanceCommand(Define::InstanceSkillType type, const std::string& id) {
    SendInstanceCommand(type, std::span<const std::string>(&id, 1));
}

}  // namespace Brennic::Game::Logic
