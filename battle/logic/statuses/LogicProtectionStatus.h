#pragma once

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Model {

// A protection held by a fighter: a protector takes over a share of every hit on the holder's allies.
class LogicProtectionStatus : public LogicBaseStatus {
public:
    // `protector` is the fighter that takes the shared damage; it outlives the status.
    LogicProtectionStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                          Logic::Character* protector);

    // Takes over a share of a hit of `damage` by `attacker`: the protector loses PercentDamageShare x
    // damage, rounded (halves to even); the rest is returned for the fighter hit. Without a living
    // protector, or with a definition that is not a ProtectionStatus, the whole hit is returned.
    int ShareDamage(Logic::Character& attacker, int damage) override;
    // Whether a living protector stands behind the status.
    bool HasLivingProtector() const override;
    void ForgetCharacter(const Logic::Character& gone) override;

    Logic::Character* characterShareDamage = nullptr;
    // Null when the definition is of another class.
    std::shared_ptr<const ProtectionStatus> protectionStatus;
};

}  // namespace Brennic::Game::Model
