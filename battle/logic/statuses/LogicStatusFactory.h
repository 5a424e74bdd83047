#pragma once

#include <memory>

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Logic {
class Character;
class ICoreManager;
}  // namespace Brennic::Game::Logic

namespace Brennic::Game::Model {

// The run-time status of `status`, cast by `caster` on `characterTake`: the class of its type, with
// the damage of a periodic damage status or aura and the value of a shield read from the stats its
// definition names (the caster's or the target's), a protection held for the caster, and a damage
// link to the first living ally of the target (by `coreManager`'s team lists) that meets the link's
// condition and is not the caster's hero; null for a link without a condition or a partner. A type
// without logic of its own gets a plain LogicBaseStatus. `status` is not null and its class matches
// its type (the caller checks both).
std::shared_ptr<LogicBaseStatus> CreateLogicStatus(const std::shared_ptr<const BaseStatus>& status,
                                                   Logic::Character& caster, Logic::Character& characterTake,
                                                   Logic::ICoreManager& coreManager);

}  // namespace Brennic::Game::Model
