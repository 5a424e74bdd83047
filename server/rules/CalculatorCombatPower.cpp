/*
 * Derives hero stats from level, star and growth, and weighs attack, defence and hp into one
 * combat power number. It also resolves equipment bonuses and picks the team buffs that a set of
 * races earns. For an enemy team these parts form a chain: the heroes' stats are summed, the buffs
 * found for their races scale the sums, and the weighted formula gives the result. No state is
 * kept between calls; the configuration is passed in, except for equipment, which is read from the
 * loaded battle configuration.
 */
#include "server/rules/CalculatorCombatPower.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>

#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "platform/math/Mathf.h"

namespace Brennic::Rpg::Utils {

using Engine::Mathf;
using Game::Define::StatType;
using Game::Model::BonusStat;
using Server::Enum::RaceCharacterType;
using Server::Enum::TeamBuffCondition;
using Server::Enum::WeaponStatType;

namespace {

// Adds in 64 bits and clamps to the int range, so 2000000000 + 2000000000 gives 2147483647 instead
// of overflowing.
int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// (base + (star - 1) x growth) raised to (level / constant + 1), in single precision: the power of
// the two single-precision values, rounded once to single precision.
float GrowthPower(int base, int level, int star, float growth, float constant) {
    // With base 90, star 2 and growth 10 this is 100; level 50 over a constant of 100 makes the
    // exponent 1.5, so the result is 1000. The star is widened first so that subtracting 1 cannot
    // overflow.
    const float b = static_cast<float>(base) + static_cast<float>(static_cast<int64_t>(star) - 1) * growth;
    const float x = static_cast<float>(level) / constant + 1.0f;
    return static_cast<float>(std::pow(static_cast<double>(b), static_cast<double>(x)));
}

int Truncate(float v) {
    return Mathf::TruncateToInt(static_cast<double>(v));
}

// The hero stat of an equipment stat.
StatType HeroStat(WeaponStatType stat) {
    switch (stat) {
        case WeaponStatType::Attack:
            return StatType::Attack;
        case WeaponStatType::Defense:
            return StatType::Defence;
        case WeaponStatType::Critical:
            return StatType::Critical;
        case WeaponStatType::CriticalDamage:
            return StatType::CriticalDamage;
        case WeaponStatType::Hp:
            // Equipment hp counts as a percentage bonus, unlike a flat hp value.
            return StatType::HpPercent;
    }
    // Reached only by a number outside the listed stats, since each case above returns.
    throw std::out_of_range("equipment stat " + std::to_string(static_cast<int>(stat)) + " has no hero stat");
}

// The team-buff row of a condition and size, first in table order.
const Server::ConfigModel::TeamBuff* FindTeamBuff(const Server::ConfigAll& config,
                                                  TeamBuffCondition condition,
                                                  std::optional<int> totalHeroes) {
    for (const auto& row : config.TeamBuff) {
        // Without a size, the first row of the condition matches whatever its size.
        if (row.condition == condition && (!totalHeroes || row.totalHeroes == *totalHeroes))
            return &row;
    }
    return nullptr;
}

}  // namespace

int CalculatorCombatPower::CalculatorAttackByLevel(const Server::ConfigAll& config, int baseAtk, int level,
                                                   int star, float atkGrowth) {
    const float constant = Server::FirstRow(config.GameplayConfig).atkConstant;
    // The linear part and the power are truncated separately before they are added. At level 50
    // with growth 10 the linear part is 166.67, cut to 166; with a power of 1000 the attack is
    // 1166.
    const int byLevel = Truncate(static_cast<float>(level) * atkGrowth / 3.0f);
    return SaturatingAdd(byLevel, Truncate(GrowthPower(baseAtk, level, star, atkGrowth, constant)));
}

int CalculatorCombatPower::CalculatorDefByLevel(const Server::ConfigAll& config, int baseDef, int level,
                                                int star, float defGrowth) {
    const float constant = Server::FirstRow(config.GameplayConfig).defConstant;
    // Divides before multiplying, the reverse of the attack formula. In single precision the two
    // orders can round differently and so truncate to different numbers; keep each as it is.
    const int byLevel = Truncate(defGrowth / 3.0f * static_cast<float>(level));
    return SaturatingAdd(byLevel, Truncate(GrowthPower(baseDef, level, star, defGrowth, constant)));
}

int CalculatorCombatPower::CalculatorHpByLevel(const Server::ConfigAll& config, int baseHp, int level,
                                               int star, float hpGrowth) {
    const float constant = Server::FirstRow(config.GameplayConfig).hpConstant;
    // Hp gains half the growth per level where attack and defence gain a third: level 50 with
    // growth 10 adds 250.
    const int byLevel = Truncate(static_cast<float>(level) * hpGrowth * 0.5f);
    return SaturatingAdd(byLevel, Truncate(GrowthPower(baseHp, level, star, hpGrowth, constant)));
}

int CalculatorCombatPower::CalculatorAttackBossByLevel(int baseAtk, int level, int /*star*/,
                                                       float atkGrowth) {
    // Bosses grow in a straight line and the star has no effect: base 1000, level 20 and growth
    // 15.5 give 1310.
    return Truncate(static_cast<float>(baseAtk) + static_cast<float>(level) * atkGrowth);
}

int CalculatorCombatPower::CalculatorDefBossByLevel(int baseDef, int level, int /*star*/, float defGrowth) {
    return Truncate(static_cast<float>(baseDef) + static_cast<float>(level) * defGrowth);
}

int CalculatorCombatPower::FormalCombatPower(const Server::ConfigAll& config, int finalAtk, int finalDef,
                                             int finalHp) {
    const auto& gameplay = Server::FirstRow(config.GameplayConfig);
    // Attack and hp are added first, then defence. The order is part of the result, since each
    // single-precision addition rounds; the total is rounded to an int once, at the end.
    const float cp = (gameplay.atkCPModifier * static_cast<float>(finalAtk) +
                      gameplay.hpCPModifier * static_cast<float>(finalHp)) +
                     gameplay.defCPModifier * static_cast<float>(finalDef);
    return Mathf::RoundToInt(cp);
}

std::vector<BonusStat> CalculatorCombatPower::GetListBonusStatsEquipment(std::string_view equipmentId,
                                                                         int level) {
    const Game::Model::ConfigManager* holder = Game::Model::ConfigManager::Instance();
    if (!holder)
        throw std::out_of_range("equipment " + std::string(equipmentId) +
                                ": the battle configuration is not loaded");
    const Game::Model::EquipmentModel* model = holder->Equipment().GetEquipmentModelByID(equipmentId);
    if (!model)
        throw std::out_of_range("equipment " + std::string(equipmentId) + " is not in the configuration");
    std::vector<BonusStat> bonuses;
    // The flat bonuses decide which stats appear; a stat that has only a per-level value yields no
    // entry.
    for (const auto& [stat, bonus] : model->DictStatBonus) {
        const float* perLevel = model->DictStatPerLevel.Find(stat);
        // A stat without a per-level value keeps its flat bonus at any level. With 0.02 per level
        // and a flat 0.1, level 10 gives 0.3.
        const float value = (perLevel ? *perLevel * static_cast<float>(level) : 0.0f) + bonus;
        bonuses.emplace_back(HeroStat(stat), value);
    }
    return bonuses;
}

std::vector<std::string> CalculatorCombatPower::GetListIdTeamBuff(
    const Server::ConfigAll& config, const std::vector<RaceCharacterType>& races) {
    // Members per race, races in the order in which they first occur.
    std::vector<std::pair<RaceCharacterType, int>> counts;
    for (RaceCharacterType race : races) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == race; });
        if (it == counts.end()) {
            counts.emplace_back(race, 1);
        } else {
            ++it->second;
        }
    }
    // Returns the race's count and removes the race, so the group sizes tested further down no
    // longer include it.
    const auto take = [&](RaceCharacterType race) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == race; });
        if (it == counts.end())
            return 0;
        const int count = it->second;
        counts.erase(it);
        return count;
    };

    std::vector<std::string> ids;
    if (const int transcended = take(RaceCharacterType::Transcended); transcended > 0) {
        // Every row the count reaches is earned, not just the largest: three members collect the
        // rows for 1, 2 and 3 where the table has them.
        for (const auto& row : config.TeamBuff) {
            if (row.condition == TeamBuffCondition::Transcended && row.totalHeroes <= transcended)
                ids.push_back(row.id);
        }
    }
    const bool loneImmortal = races.size() == 1 && races.front() == RaceCharacterType::Immortal;
    if (const int immortal = take(RaceCharacterType::Immortal); immortal > 0) {
        if (loneImmortal)
            return ids;
        // Immortals join the largest remaining group. On a tie max_element returns the first,
        // which is the race that occurs first in the team: groups of 2 and 2 with one Immortal
        // become 3 and 2, a full house.
        auto largest = std::max_element(counts.begin(), counts.end(),
                                        [](const auto& a, const auto& b) { return a.second < b.second; });
        if (largest == counts.end())
            return ids;  // no other race is left: no composition
        largest->second += immortal;
    }

    const auto has = [&](int n) {
        return std::any_of(counts.begin(), counts.end(), [&](const auto& c) { return c.second == n; });
    };
    const Server::ConfigModel::TeamBuff* composition = nullptr;
    // At most one composition is chosen, testing larger groups first. Sizes must match exactly: 3
    // and 2 make a full house, 3, 1 and 1 count as three of one race, and a team whose largest
    // group is a pair gets nothing.
    if (has(5)) {
        composition = FindTeamBuff(config, TeamBuffCondition::SameRace, 5);
    } else if (has(4)) {
        composition = FindTeamBuff(config, TeamBuffCondition::SameRace, 4);
    } else if (has(3)) {
        composition = has(2) ? FindTeamBuff(config, TeamBuffCondition::FullHouse, std::nullopt)
                             : FindTeamBuff(config, TeamBuffCondition::SameRace, 3);
    }
    // Stays null when no composition fits or the table has no row for it; the Transcended buffs
    // found above are still returned.
    if (composition)
        ids.push_back(composition->id);
    return ids;
}

int64_t CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(const Server::ConfigAll& config,
                                                              const ListCharacterInfo& listCharacterInfos) {
    std::vector<RaceCharacterType> races;
    float attack = 0, defence = 0, hp = 0;
    for (const auto& info : listCharacterInfos) {
        // An empty slot adds neither stats nor a race, so it does not count towards a team buff.
        if (!info)
            continue;
        const auto& row = config.FollowerCharacterRef.At(info->CharacterId);
        races.push_back(row.race);
        attack += static_cast<float>(
            CalculatorAttackByLevel(config, row.attack, info->Level, info->Star, row.attackGrowth));
        defence += static_cast<float>(
            CalculatorDefByLevel(config, row.defence, info->Level, info->Star, row.defenceGrowth));
        hp +=
            static_cast<float>(CalculatorHpByLevel(config, row.maxHp, info->Level, info->Star, row.hpGrowth));
    }
    // Buffs apply to the team's sums, not to single heroes, and each one multiplies the result
    // already rounded after the one before. An attack of 1000 with +10% and then +20% becomes 1100
    // and then 1320, not 1300.
    for (const std::string& id : GetListIdTeamBuff(config, races)) {
        for (const BonusStat& bonus : Utilities::ParseStringToListBonusStat(config.TeamBuffRef.At(id).stat)) {
            switch (bonus.Type) {
                case StatType::Attack:
                    attack = Mathf::Round(attack * (1.0f + bonus.Value));
                    break;
                case StatType::Defence:
                    defence = Mathf::Round(defence * (1.0f + bonus.Value));
                    break;
                case StatType::HpPercent:
                    hp = Mathf::Round(hp * (1.0f + bonus.Value));
                    break;
                // Other stats have no term in the combat power formula, so their bonuses change
                // nothing here.
                default:
                    break;
            }
        }
    }
    return FormalCombatPower(config, Mathf::RoundToInt(attack), Mathf::RoundToInt(defence),
                             Mathf::RoundToInt(hp));
}

}  // namespace Brennic::Rpg::Utils
