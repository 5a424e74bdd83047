/*
 * Turns a fighter's base stats and its two modifier sets into the stats the fight reads, and
 * changes those sets as bonuses and statuses come and go. Bonus lists go through AddModifier into
 * the instance set, statuses through ChangeByStatus into the status set; both take a sign, so
 * undoing runs the same code as applying. The sets hold running sums and no record of what went
 * into them, so each undo needs the same values as its apply. Changes of the maximum hit points
 * from either path meet in ChangePercentMaxHp, which also moves the current hit points.
 */
#include "battle/logic/fighter/CharacterStat.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <typeinfo>

#include "model/skills/BaseStatus.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Logic {

namespace {

using Engine::Mathf;

// The percent field of a buff (PercentIncrease) or debuff (PercentDecrease) status of class T.
template <class T>
float PercentIncrease(const Model::BaseStatus& status) {
    // A cast to a reference throws std::bad_cast on a wrong class instead of giving null. It runs
    // while the setter's argument is worked out, so a throw leaves the modifier set as it was.
    return dynamic_cast<const T&>(status).PercentIncrease;
}
template <class T>
float PercentDecrease(const Model::BaseStatus& status) {
    return dynamic_cast<const T&>(status).PercentDecrease;
}

}  // namespace

int CharacterStat::Attack() const {
    // The two sets add up and do not compound: a base of 100 with 0.5 from instances and 0.25 from
    // statuses gives 100 * 1.75 = 175, not 187.
    const float m = 1 + modifierStatByInstance.PercentAttack() + modifierStatByStatus.PercentAttack();
    // Modifiers summing below -1 make the product negative, which the floor turns into 0.
    return std::max(0, Mathf::TruncateToInt(static_cast<float>(baseStat.Attack) * m));
}

int CharacterStat::Defence() const {
    const float m = 1 + modifierStatByInstance.PercentDefence() + modifierStatByStatus.PercentDefence();
    return std::max(0, Mathf::TruncateToInt(static_cast<float>(baseStat.Defence) * m));
}

int CharacterStat::MaxHp() const {
    const float m = 1 + modifierStatByInstance.PercentMaxHp() + modifierStatByStatus.PercentMaxHp();
    return std::max(1, Mathf::TruncateToInt(static_cast<float>(baseStat.MaxHp) * m));
}

float CharacterStat::Critical() const {
    // A base rate of 0.2 with modifiers of 0.5 gives 0.3, not 0.7, and a base of 0 stays 0
    // whatever the modifiers.
    const float m = 1 + modifierStatByInstance.Critical() + modifierStatByStatus.Critical();
    return Mathf::Clamp(baseStat.Critical * m, 0.0f, 0.9f);
}

float CharacterStat::CriticalDamage() const {
    const float m = 1 + modifierStatByInstance.CriticalDamage() + modifierStatByStatus.CriticalDamage();
    return Mathf::Clamp(baseStat.CriticalDamage * m, 0.0f, 5.0f);
}

float CharacterStat::DelayAttack() const {
    // Subtracted, unlike the other stats: a base of 2 seconds with 0.25 gives 2 * 0.75 = 1.5
    // seconds. At a sum of 1 or more the factor is zero or negative, and the clamp holds the delay
    // at 0.1.
    const float m =
        1 - modifierStatByStatus.PercentDelayAttack() - modifierStatByInstance.PercentDelayAttack();
    return Mathf::Clamp(baseStat.DelayAttack * m, 0.1f, 5.0f);
}

float CharacterStat::Cooldown() const {
    return Mathf::Max(
        0.0f, baseStat.Cooldown + modifierStatByInstance.Cooldown() + modifierStatByStatus.Cooldown());
}

// Anything applied before this must be forgotten, not undone: taking it away afterwards would
// leave its negative in the cleared set.
void CharacterStat::ResetAll() {
    baseStat.ResetAll();
    modifierStatByStatus.ResetAll();
    modifierStatByInstance.ResetAll();
}

float CharacterStat::GetStatByTypeStat(Define::StatType type) const {
    switch (type) {
        case Define::StatType::Attack:
            return static_cast<float>(Attack());
        case Define::StatType::Defence:
            return static_cast<float>(Defence());
        case Define::StatType::Critical:
            return Critical();
        case Define::StatType::CriticalDamage:
            return CriticalDamage();
        case Define::StatType::DelayAttack:
            return DelayAttack();
        case Define::StatType::Cooldown:
            return Cooldown();
        case Define::StatType::MaxHp:
            return static_cast<float>(MaxHp());
        case Define::StatType::CurrentHp:
            return static_cast<float>(CurrentHp());
        default:
            // HpPercent ends here although AddModifier accepts it: as a bonus it raises the
            // maximum, but it has no value of its own to read.
            return 0;
    }
}

void CharacterStat::ChangePercentMaxHp(ModifierStatCharacter& set, float delta) {
    // Read before the set changes, because MaxHp() is computed anew from the sets at each call.
    const int before = MaxHp();
    set.PercentMaxHp(set.PercentMaxHp() + delta);
    // With a maximum of 1000 and 400 points left, a delta of 0.5 raises the maximum to 1500 and
    // the current points to 900. The sum is made in 64 bits because it can pass the range of int.
    const int64_t moved = static_cast<int64_t>(currentHp) + (static_cast<int64_t>(MaxHp()) - before);
    int64_t next =
        std::clamp<int64_t>(moved, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // A change of the maximum never takes a living fighter below 1 hit point; only damage kills.
    if (currentHp >= 1 && next < 1)
        next = 1;
    currentHp = static_cast<int>(next);
}

void CharacterStat::AddModifier(const Model::BonusStat& bonus, float sign) {
    ModifierStatCharacter& m = modifierStatByInstance;
    // On removal the value is already negated here, so each case below serves both directions.
    const float v = sign * bonus.Value;
    switch (bonus.Type) {
        case Define::StatType::Attack:
            m.PercentAttack(m.PercentAttack() + v);
            break;
        case Define::StatType::Defence:
            m.PercentDefence(m.PercentDefence() + v);
            break;
        case Define::StatType::Critical:
            m.Critical(m.Critical() + v);
            break;
        case Define::StatType::CriticalDamage:
            m.CriticalDamage(m.CriticalDamage() + v);
            break;
        case Define::StatType::DelayAttack:
            m.PercentDelayAttack(m.PercentDelayAttack() + v);
            break;
        case Define::StatType::Cooldown:
            m.Cooldown(m.Cooldown() + v);
            break;
        // Both types are fractions of the base maximum: a MaxHp bonus of 0.1 adds a tenth of it,
        // not a number of points.
        case Define::StatType::HpPercent:
        case Define::StatType::MaxHp:
            ChangePercentMaxHp(m, v);
            break;
        default:
            break;
    }
}

void CharacterStat::AddModifyStatCharacter(const std::vector<Model::BonusStat>& listBonusStat) {
    for (const Model::BonusStat& bonus : listBonusStat)
        AddModifier(bonus, 1);
}

void CharacterStat::SubModifyStatCharacter(const std::vector<Model::BonusStat>& listBonusStat) {
    for (const Model::BonusStat& bonus : listBonusStat)
        AddModifier(bonus, -1);
}

void CharacterStat::ChangeByStatus(const Model::BaseStatus& status, float sign) {
    using Define::SkillStatusType;
    ModifierStatCharacter& m = modifierStatByStatus;
    switch (status.StatusType) {
        case SkillStatusType::BuffDefence:
            m.PercentDefence(m.PercentDefence() + sign * PercentIncrease<Model::BuffDefenceStatus>(status));
            break;
        case SkillStatusType::BuffAttack:
            m.PercentAttack(m.PercentAttack() + sign * PercentIncrease<Model::BuffAttackStatus>(status));
            break;
        case SkillStatusType::BuffSpeedAtk:
            // Added like the other buffs, since DelayAttack() subtracts this percent: a larger
            // value means a shorter delay.
            m.PercentDelayAttack(m.PercentDelayAttack() +
                                 sign * PercentIncrease<Model::BuffSpeedAtkStatus>(status));
            break;
        case SkillStatusType::BuffMaxHp:
            ChangePercentMaxHp(m, sign * PercentIncrease<Model::BuffMaxHpStatus>(status));
            break;
        case SkillStatusType::BuffCritical:
            m.Critical(m.Critical() + sign * PercentIncrease<Model::BuffCriticalStatus>(status));
            break;
        case SkillStatusType::BuffCriticalDamage:
            m.CriticalDamage(m.CriticalDamage() +
                             sign * PercentIncrease<Model::BuffCriticalDamageStatus>(status));
            break;
        case SkillStatusType::DebuffDefence:
            // Debuffs carry a decrease, so the sign turns round: 0.3 lowers the percent by 0.3
            // when the status is added and raises it by 0.3 when it is removed.
            m.PercentDefence(m.PercentDefence() - sign * PercentDecrease<Model::DebuffDefenceStatus>(status));
            break;
        case SkillStatusType::DebuffAttack:
            m.PercentAttack(m.PercentAttack() - sign * PercentDecrease<Model::DebuffAttackStatus>(status));
            break;
        case SkillStatusType::DebuffSpeedAttack:
            m.PercentDelayAttack(m.PercentDelayAttack() -
                                 sign * PercentDecrease<Model::DebuffSpeedAtkStatus>(status));
            break;
        case SkillStatusType::DebuffMaxHp:
            // The current points follow the maximum down: at a maximum of 1000 with 600 left, a
            // decrease of 0.25 leaves 350 of 750.
            ChangePercentMaxHp(m, -sign * PercentDecrease<Model::DebuffMaxHpStatus>(status));
            break;
        case SkillStatusType::DebuffCritical:
            m.Critical(m.Critical() - sign * PercentDecrease<Model::DebuffCriticalStatus>(status));
            break;
        case SkillStatusType::DebuffCriticalDamage:
            m.CriticalDamage(m.CriticalDamage() -
                             sign * PercentDecrease<Model::DebuffCriticalDamageStatus>(status));
            break;
        // Kinds without a stat change, such as Stun or Mark, end here, which lets the store call
        // this for every status without looking at its type.
        default:
            break;
    }
}

void CharacterStat::ChangeStatWhenAddStatus(const Model::BaseStatus& status) {
    ChangeByStatus(status, 1);
}

// The percent is read from the definition again, so it must still hold the value it had when the
// status was added.
void CharacterStat::ChangeStatusWhenRemoveStat(const Model::BaseStatus& status) {
    ChangeByStatus(status, -1);
}

}  // namespace Brennic::Game::Logic
