/*
 * Holds a pool of points that hits wear down; SetShieldValue must fill it before AbsorbDamage is
 * of use.
 */
#include "battle/logic/statuses/LogicShieldStatus.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "battle/logic/fighter/CharacterStat.h"
#include "platform/math/Mathf.h"

namespace Brennic::Game::Model {

void LogicShieldStatus::SetShieldValue(const Logic::CharacterStat& stat) {
    const auto* shield = dynamic_cast<const ShieldStatus*>(BaseStatus.get());
    shieldValue =
        shield ? Engine::Mathf::RoundToInt(stat.GetStatByTypeStat(shield->TypeStat) * shield->PercentAttack)
               : 0;
}

int LogicShieldStatus::AbsorbDamage(int damage) {
    const auto keep = weak_from_this().lock();
    // 64 bits keep the subtraction from overflowing; the results are clamped back to int.
    const int64_t rest = static_cast<int64_t>(shieldValue) - damage;
    shieldValue = static_cast<int>(std::max<int64_t>(rest, std::numeric_limits<int>::min()));
    // A shield of 50 hit for 50 ends too, letting 0 through; one of 30 lets 20 through.
    if (rest > 0)
        return 0;
    RemoveStatus();
    return static_cast<int>(std::min<int64_t>(-rest, std::numeric_limits<int>::max()));
}

}  // namespace Brennic::Game::Model
