#pragma once

#include "battle/logic/statuses/LogicCasterPeriodicStatus.h"

namespace Brennic::Game::Model {

// A damage aura held by a fighter: every period it hits the enemies of the fighter that applied it
// within its area around the holder (DealDamageOverLifeTime).
class LogicDpsAoeStatus : public LogicCasterPeriodicStatus {
public:
    // `caster` is the fighter that applied it (see LogicCasterPeriodicStatus).
    LogicDpsAoeStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder,
                      Logic::Character* caster);

    // Null when the definition is of another class.
    std::shared_ptr<const BuffDpsAoeStatus> buffDpsAoeStatus;

protected:
    float PerTime() const override;
    void Pulse() override;
};

}  // namespace Brennic::Game::Model
