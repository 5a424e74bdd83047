/*
 * Converts an equipment row into a battle model, parsing its two stat texts into tables. The base
 * and per-level texts go through the same parser, with the equipment id passed along for its
 * warnings.
 */
#include "model/battle/EquipmentModel.h"

#include <boost/describe/enum_from_string.hpp>
#include <string>

#include "model/config/EquipmentTables.h"
#include "platform/core/Log.h"
#include "platform/text/TextParse.h"

namespace Brennic::Game::Model {

using Server::Enum::WeaponStatType;

EquipmentModel::EquipmentModel(const Server::ConfigModel::EquipmentConfig& row, int maxLevel)
    : Id(row.equipmentId),
      Type(row.typeEquip),
      DetailWeaponType(row.typeWeapon),
      RarityEquipment(row.rarity),
      DictStatBonus(ParseStats(row.listStats, row.equipmentId)),
      DictStatPerLevel(ParseStats(row.statPerLevel, row.equipmentId)),
      SkillId(row.skillId),
      MaxLevel(maxLevel),
      RaceCharacter(row.race) {}

EquipmentModel::StatTable EquipmentModel::ParseStats(std::string_view text, std::string_view owner) {
    StatTable stats;
    for (std::string_view entry : Engine::Text::Split(text, "; ")) {
        if (entry.empty())
            continue;
        const std::vector<std::string_view> parts = Engine::Text::Split(entry, "-");
        WeaponStatType stat{};
        // The name must match an enumerator exactly, so "attack-12" is rejected where "Attack-12"
        // is read.
        const bool named = boost::describe::enum_from_string(std::string(parts[0]).c_str(), stat);
        const std::optional<float> value =
            parts.size() >= 2 ? Engine::Text::ParseFloat(parts[1]) : std::nullopt;
        // The order of the tests matters: TryAdd runs only for a valid name and number.
        // "Attack-x;Attack-12" therefore stores 12, while "Attack-12;Attack-5" keeps 12 and logs
        // the second entry.
        if (!named || !value || !stats.TryAdd(stat, *value)) {
            Engine::Log::Warning("Equipment " + std::string(owner) + ": stat entry \"" + std::string(entry) +
                                 "\" skipped");
        }
    }
    return stats;
}

}  // namespace Brennic::Game::Model
