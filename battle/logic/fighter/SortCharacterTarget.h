#pragma once

#include "battle/logic/fighter/SortCharacterStats.h"

namespace Brennic::Game::Logic {

// Orders fighters so that those under a NonTargetable status come after all others; sorted stably
// (SortCharacters), the others keep their order, and so do the non-targetable ones among themselves.
class SortCharacterTarget final : public Engine::IComparer<const Character*> {
public:
    int Compare(const Character* const& char1, const Character* const& char2) const override;
};

}  // namespace Brennic::Game::Logic
