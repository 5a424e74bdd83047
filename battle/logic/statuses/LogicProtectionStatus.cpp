/*
 * Moves a share of a hit from the fighter struck to a protector and returns the remainder for the
 * caller to apply.
 */
#include "battle/logic/statuses/LogicProtectionStatus.h"

#include <cstdint>

#include "battle/logic/fighter/Character.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Model {

LogicProtectionStatus::LogicProtectionStatus(std::shared_ptr<const Model::BaseStatus> definition,
                                             Logic::Character* holder, Logic::Character* protector)
    : LogicBaseStatus(definition, holder),
      characterShareDamage(protector),
      protectionStatus(std::dynamic_pointer_cast<const ProtectionStatus>(definition)) {}

// Null means that no protector was given or that ForgetCharacter has cleared it.
bool LogicProtectionStatus::HasLivingProtector() const {
    return characterShareDamage && !characterShareDamage->IsDied();
}

void LogicProtectionStatus::ForgetCharacter(const Logic::Character& gone) {
    if (characterShareDamage == &gone)
        characterShareDamage = nullptr;
}

int LogicProtectionStatus::ShareDamage(Logic::Character& attacker, int damage) {
    // A fallen protector takes nothing, and the hit is not lightened for it.
    if (!HasLivingProtector() || !protectionStatus)
        return damage;
    const int share =
        Engine::Mathf::RoundToInt(protectionStatus->PercentDamageShare * static_cast<float>(damage));
    characterShareDamage->OnLostHp(attacker.Model.IdInGame, share, false, false);
    // The remainder comes from subtracting the rounded share, so the two parts add up to the hit:
    // 5 at 0.5 costs the protector 2 and returns 3. Subtracting in double avoids integer overflow.
    return Engine::Mathf::TruncateToInt(static_cast<double>(damage) - share);
}

}  // namespace Brennic::Game::Model
