#pragma once

#include <string>

namespace Brennic::Game::Model {

// One place of a formation or of an enemy list: which hero, at which level, star grade and scale.
struct CharacterInfo {
    std::string CharacterId;  // the hero's configuration id; "main00" for the main character
    std::string GenId;        // the hero card's inventory id (player heroes only)
    int Level = 0;
    int Star = 1;
    // For a player formation entry: the main character. For a boss list: the leading boss.
    bool IsMain = false;
    float ScaleBoss = 1;  // scale of the fighter's model, given per boss in boss lists
};

}  // namespace Brennic::Game::Model
