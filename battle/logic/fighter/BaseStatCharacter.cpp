/*
 * Builds a fighter's base stats from its CharacterModel and then folds team bonuses into them.
 * Both base updates overwrite every public stat, so UpdateStatByTeamBuff belongs after one of them
 * and once per update: a second call would multiply the raised values again. Normal fighters take
 * attack, defence and hit points from growth_, which is recomputed only when its inputs change;
 * the boss path computes its values afresh and leaves growth_ alone.
 */
#include "battle/logic/fighter/BaseStatCharacter.h"

#include <bit>

#include "battle/logic/fighter/CharacterModel.h"
#include "model/config/ConfigAll.h"
#include "platform/math/Mathf.h"
#include "server/rules/CalculatorCombatPower.h"

namespace Brennic::Game::Model {

namespace {

using Rpg::Utils::CalculatorCombatPower;

// Together with the three grown values, these assignments cover every public stat. A stat added to
// the class but not copied here would keep whatever it held before the update.
void CopyCommon(BaseStatCharacter& s, const CharacterModel& m) {
    s.Critical = m.Critical;
    s.CriticalDamage = m.CriticalDamage;
    s.DelayAttack = m.DelayAttack;
    s.SpeedRun = m.SpeedRun;
    s.AttackTime = m.AttackTime;
    s.Cooldown = m.ActiveSkillModel ? m.ActiveSkillModel->Cooldown : 0;
    s.RangeAttack = m.DistanceAttack;
    s.AttackDealDamageTime = m.ActiveDealDamageTime;
}

}  // namespace

BaseStatCharacter::Growth::Inputs BaseStatCharacter::Growth::Inputs::Of(const CharacterModel& m,
                                                                        const Server::ConfigAll& config) {
    Inputs inputs;
    // Compared by address, not by content: tables edited in place would not trigger a
    // recomputation.
    inputs.config = &config;
    inputs.attack = m.Attack;
    inputs.defence = m.Defence;
    inputs.maxHp = m.MaxHp;
    inputs.level = m.Level();
    inputs.star = m.Star;
    // Comparing bits keeps the match exact: a NaN growth equals itself and is not recomputed every
    // time, while 0.0 and -0.0 differ, which costs one more computation.
    inputs.atkGrowth = std::bit_cast<uint32_t>(m.AtkGrowth);
    inputs.defGrowth = std::bit_cast<uint32_t>(m.DefGrowth);
    inputs.hpGrowth = std::bit_cast<uint32_t>(m.HpGrowth);
    return inputs;
}

void BaseStatCharacter::UpdateStatNormalCharacter(const CharacterModel& m, const Server::ConfigAll& config) {
    // A fresh growth_ has a null config and Of stores a real address, so the first update
    // computes.
    if (Growth grown{Growth::Inputs::Of(m, config)}; grown.inputs != growth_.inputs) {
        // Kept only once all three are computed: a rule that throws leaves the last growth as it was.
        grown.grownAttack =
            CalculatorCombatPower::CalculatorAttackByLevel(config, m.Attack, m.Level(), m.Star, m.AtkGrowth);
        grown.grownDefence =
            CalculatorCombatPower::CalculatorDefByLevel(config, m.Defence, m.Level(), m.Star, m.DefGrowth);
        grown.grownMaxHp =
            CalculatorCombatPower::CalculatorHpByLevel(config, m.MaxHp, m.Level(), m.Star, m.HpGrowth);
        growth_ = grown;
    }
    Attack = growth_.grownAttack;
    Defence = growth_.grownDefence;
    MaxHp = growth_.grownMaxHp;
    CopyCommon(*this, m);
}

void BaseStatCharacter::UpdateStatBoss(const CharacterModel& m, const Server::ConfigAll& config) {
    Attack = CalculatorCombatPower::CalculatorAttackBossByLevel(m.Attack, m.Level(), m.Star, m.AtkGrowth);
    Defence = CalculatorCombatPower::CalculatorDefBossByLevel(m.Defence, m.Level(), m.Star, m.DefGrowth);
    MaxHp = config.DungeonRewardConfigRef.At(m.Level()).heal;
    CopyCommon(*this, m);
}

void BaseStatCharacter::UpdateStatByTeamBuff(const std::vector<BonusStat>& listBonusStat) {
    float attack = 0;
    float defence = 0;
    float critical = 0;
    float criticalDamage = 0;
    float hpPercent = 0;
    for (const BonusStat& bonus : listBonusStat) {
        switch (bonus.Type) {
            case Define::StatType::Attack:
                attack += bonus.Value;
                break;
            case Define::StatType::Defence:
                defence += bonus.Value;
                break;
            case Define::StatType::Critical:
                critical += bonus.Value;
                break;
            case Define::StatType::CriticalDamage:
                criticalDamage += bonus.Value;
                break;
            case Define::StatType::HpPercent:
                hpPercent += bonus.Value;
                break;
            default:
                break;
        }
    }
    Attack = Engine::Mathf::RoundToInt((1 + attack) * static_cast<float>(Attack));
    // Added as they are, not scaled by the base: a bonus of 0.1 lifts a rate of 0.05 to 0.15.
    Critical += critical;
    CriticalDamage += criticalDamage;
    MaxHp = Engine::Mathf::RoundToInt((1 + hpPercent) * static_cast<float>(MaxHp));
    Defence = Engine::Mathf::RoundToInt((1 + defence) * static_cast<float>(Defence));
}

}  // namespace Brennic::Game::Model
