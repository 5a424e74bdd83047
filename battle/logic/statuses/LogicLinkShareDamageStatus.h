#pragma once

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Model {

// A damage link held by a fighter: every hit on the holder is split between it and its partner.
class LogicLinkShareDamageStatus : public LogicBaseStatus {
public:
    // `partner` is the linked fighter; it outlives the status.
    LogicLinkShareDamageStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                               Logic::Character* partner);

    // Splits a hit of `damage` by `attacker`: the partner loses PercentDamageSup x damage and
    // PercentDamageMain x damage is returned for the holder (both rounded, halves to even). With a dead
    // or missing partner, or a definition that is not a LinkShareDamageStatus, the whole hit is
    // returned.
    int ShareDamageForSupCharacter(Logic::Character& attacker, int damage) override;
    void ForgetCharacter(const Logic::Character& gone) override;

    // Null when the definition is of another class.
    std::shared_ptr<const LinkShareDamageStatus> shareDamageStatus;
    Logic::Character* supCharacterTakeStatus = nullptr;
};

}  // namespace Brennic::Game::Model
