#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Routine.h"

namespace Brennic::Game::Model {

struct BaseStatus;

// The flight of one blow: whom it flies to, how long, what it carries. The logic times a ranged
// blow's landing by it; the multi-target skill command carries one per target.
class Projectile {
public:
    // The critical multiplier of the blow; 1 when not critical.
    float CriticalDamage = 0;
    // Damage carried by a normal attack; 0 in skill groups, whose instances compute their own.
    int Damage = 0;
    // Flight time, seconds of scaled game time.
    float MoveTime = 0;
    std::string CurrentTargetCharId;
    // The statuses the blow carries: an empty list at creation; none for normal attacks.
    std::optional<std::vector<std::shared_ptr<const BaseStatus>>> ListStatus{std::in_place};

    // A routine for the logic's routine host: waits MoveTime seconds of scaled time, then calls
    // `onComplete` (if given). It copies what it needs, so the projectile may go before it ends.
    Engine::Routine CorountineProjectile(std::function<void()> onComplete) const;
};

}  // namespace Brennic::Game::Model
