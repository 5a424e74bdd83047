#pragma once

#include <string>
#include <string_view>

#include "model/config/Enums.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Server::ConfigModel {
struct EquipmentConfig;
}

namespace Brennic::Game::Model {

// One equipment kind as the battle and the stat rules read it: its slot, weapon kind, rarity, race,
// skill, level cap and the stats it gives, built from one row of the equipment table.
struct EquipmentModel {
    // Stat tables keep the order in which the text names the stats.
    using StatTable = Engine::SlotMap<Server::Enum::WeaponStatType, float>;

    std::string Id;
    Server::Enum::EquipType Type{};
    Server::Enum::WeaponType DetailWeaponType{};
    Server::Enum::RarityEquipment RarityEquipment{};
    // The stat an item gives at level L is DictStatBonus[s] + DictStatPerLevel[s] x L.
    StatTable DictStatBonus;
    StatTable DictStatPerLevel;
    std::string SkillId;
    int MaxLevel = 0;
    Server::Enum::RaceCharacterType RaceCharacter{};

    EquipmentModel() = default;
    // The model of `row` with the level cap of its rarity. Bad entries of the stat texts are logged
    // with the equipment id and skipped (see ParseStats).
    EquipmentModel(const Server::ConfigModel::EquipmentConfig& row, int maxLevel);

    // Reads a stat text: entries separated by ";" or a blank, each a stat name in its exact case
    // (Attack, Defense, Critical, CriticalDamage, Hp) and a number with "." as the separator,
    // joined by "-" ("Attack-12;Hp-150"). Empty entries are skipped. An entry with an unknown name
    // or a bad number, and a stat named a second time, are logged (naming `owner`) and skipped.
    static StatTable ParseStats(std::string_view text, std::string_view owner);
};

}  // namespace Brennic::Game::Model
