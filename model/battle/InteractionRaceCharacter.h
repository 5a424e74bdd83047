#pragma once

#include "model/config/Enums.h"

namespace Brennic::Game::Model {

// One row of the race-against-race damage table: a hit by the first race on the second is
// multiplied by 1 + Value.
struct InteractionRaceCharacter {
    Server::Enum::RaceCharacterType RaceCharacterDealDamage{};
    Server::Enum::RaceCharacterType RaceCharacterTakeDamage{};
    float Value = 0;
};

}  // namespace Brennic::Game::Model
