#pragma once

// What the battle benchmarks share: the sample documents' text and the player who fights them.

#include <fstream>
#include <sstream>
#include <string>

#include "model/save/User.h"

namespace Brennic::Bench {

inline std::string ReadSample(const std::string& path) {
    std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Five heroes of the sample documents; the main character wears trinkets only, so that its equipment
// bonuses, which every hero carries, leave the fight contested. The equipment cards' ids have the
// game's form (kind, equipment, number), which the campaign's analytics events read.
inline Server::SaveModel::User Player() {
    Server::SaveModel::User user;
    auto& main = user.mainCharacter;
    main.level = 12;
    main.weaponInventoryId = "EC_T0101-1";
    main.armorInventoryId = "EC_T0101-2";
    main.headGearInventoryId = "EC_T0101-3";
    for (const char* card : {"EC_T0101-1", "EC_T0101-2", "EC_T0101-3"})
        user.inventory.equipmentCards[card] = {card, "T0101", 1};
    auto& cards = user.inventory.characterCards;
    cards["card-CB01"] = {"card-CB01", "CB01", 3, 25};
    cards["card-CH02"] = {"card-CH02", "CH02", 2, 5};
    cards["card-EH01"] = {"card-EH01", "EH01", 4, 40};
    cards["card-LI01"] = {"card-LI01", "LI01", 5, 30};
    cards["card-CB02"] = {"card-CB02", "CB02", 1, 10};
    return user;
}

}  // namespace Brennic::Bench
