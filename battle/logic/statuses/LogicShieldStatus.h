#pragma once

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Logic {
class CharacterStat;
}

namespace Brennic::Game::Model {

// A shield held by a fighter: it soaks up hits until its value is spent, then ends.
class LogicShieldStatus : public LogicBaseStatus {
public:
    using LogicBaseStatus::LogicBaseStatus;

    // The shield's value: the stat its definition names, read from `stat`, times its PercentAttack,
    // rounded (halves to even). A definition that is not a ShieldStatus gives 0.
    void SetShieldValue(const Logic::CharacterStat& stat);
    // Takes a hit of `damage`: the shield loses that much; while some of it is left the whole hit is
    // absorbed (0 gets through); otherwise the shield ends and the overflow gets through.
    int AbsorbDamage(int damage) override;

    int ShieldValue() const { return shieldValue; }

protected:
    int shieldValue = 0;
};

}  // namespace Brennic::Game::Model
