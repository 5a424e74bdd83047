/*
 * Splits a hit between the holder and a linked partner: the partner's part is taken off directly,
 * and the holder's part is returned for the caller to apply.
 */
#include "battle/logic/statuses/LogicLinkShareDamageStatus.h"

#include "battle/logic/fighter/Character.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Model {

LogicLinkShareDamageStatus::LogicLinkShareDamageStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                                       Logic::Character* holder, Logic::Character* partner)
    : LogicBaseStatus(definition, holder),
      shareDamageStatus(std::dynamic_pointer_cast<const LinkShareDamageStatus>(definition)),
      supCharacterTakeStatus(partner) {}

void LogicLinkShareDamageStatus::ForgetCharacter(const Logic::Character& gone) {
    if (supCharacterTakeStatus == &gone)
        supCharacterTakeStatus = nullptr;
}

int LogicLinkShareDamageStatus::ShareDamageForSupCharacter(Logic::Character& attacker, int damage) {
    // Null also covers a partner cleared by ForgetCharacter; the holder then bears the whole hit.
    if (!supCharacterTakeStatus || supCharacterTakeStatus->IsDied() || !shareDamageStatus)
        return damage;
    const float d = static_cast<float>(damage);
    supCharacterTakeStatus->OnLostHp(attacker.Model.IdInGame,
                                     Engine::Mathf::RoundToInt(shareDamageStatus->PercentDamageSup * d),
                                     false, false);
    // Each part is rounded on its own, so they need not add up to the hit: 5 at 0.5 and 0.5 gives
    // 2 and 2.
    return Engine::Mathf::RoundToInt(shareDamageStatus->PercentDamageMain * d);
}

}  // namespace Brennic::Game::Model
