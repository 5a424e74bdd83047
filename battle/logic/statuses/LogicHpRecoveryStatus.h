#pragma once

#include "battle/logic/statuses/LogicPeriodicStatus.h"

namespace Brennic::Game::Model {

// Healing over time held by a fighter: every period it heals its holder by a share of its maximum
// hit points.
class LogicHpRecoveryStatus : public LogicPeriodicStatus {
public:
    LogicHpRecoveryStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder);

    // Null when the definition is of another class.
    std::shared_ptr<const HpRecoveryStatus> hpRecoveryStatus;

protected:
    float PerTime() const override;
    void Pulse() override;
};

}  // namespace Brennic::Game::Model
