/*
 * Hits the holder on each pulse of the inherited countdown and then heals the applying fighter by
 * a share of the damage taken, if the definition grants life steal.
 */
#include "battle/logic/statuses/LogicDpsStatus.h"

#include "battle/logic/fighter/Character.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Model {

LogicDpsStatus::LogicDpsStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                               Logic::Character* caster)
    : LogicCasterPeriodicStatus(definition, holder, caster),
      dpsStatus(std::dynamic_pointer_cast<const DpsStatus>(definition)) {}

float LogicDpsStatus::PerTime() const {
    return dpsStatus ? dpsStatus->PerTime : 0;
}

void LogicDpsStatus::Pulse() {
    Logic::Character* holder = CharacterTakeStatus;
    Logic::Character* caster = CharacterActiveSkill;
    if (!holder || !caster || !dpsStatus)
        return;
    float raw = damageChar * dpsStatus->PercentDamage;
    holder->CheckBonusDamageByBehaviorSkill(raw, Define::BehaviorSkillType::DoT);
    // Rounding waits until here, so the bonus check above works with the fractional value.
    const int taken = holder->OnTakeDamage(*caster, false, Engine::Mathf::RoundToInt(raw), 1, false);
    holder->OnActiveStatus(IdStatus());
    // The heal is a share of what OnTakeDamage returned, not of raw: 40 taken at Percent 0.25
    // heals 10.
    if (dpsStatus->LifeSteal && dpsStatus->LifeSteal->Percent > 0)
        caster->OnHealHP(Engine::Mathf::RoundToInt(dpsStatus->LifeSteal->Percent * static_cast<float>(taken)),
                         *caster);
}

}  // namespace Brennic::Game::Model
