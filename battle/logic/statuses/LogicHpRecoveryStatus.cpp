/*
 * Heals the holder on each pulse of the inherited countdown. The holder counts as its own healer,
 * so no applying fighter is kept.
 */
#include "battle/logic/statuses/LogicHpRecoveryStatus.h"

#include "battle/logic/fighter/Character.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Model {

LogicHpRecoveryStatus::LogicHpRecoveryStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                             Logic::Character* holder)
    : LogicPeriodicStatus(definition, holder),
      hpRecoveryStatus(std::dynamic_pointer_cast<const HpRecoveryStatus>(definition)) {}

float LogicHpRecoveryStatus::PerTime() const {
    return hpRecoveryStatus ? hpRecoveryStatus->PerTime : 0;
}

void LogicHpRecoveryStatus::Pulse() {
    Logic::Character* holder = CharacterTakeStatus;
    if (!holder || !hpRecoveryStatus)
        return;
    holder->OnActiveStatus(IdStatus());
    // The maximum is read anew at each pulse, so a change to it alters the next heal. PercentHp
    // 0.25 of 1010 is 252.5, which rounds to 252.
    const float maxHp = static_cast<float>(holder->CharacterStat().MaxHp());
    holder->OnHealHP(Engine::Mathf::RoundToInt(hpRecoveryStatus->PercentHp * maxHp), *holder);
}

}  // namespace Brennic::Game::Model
