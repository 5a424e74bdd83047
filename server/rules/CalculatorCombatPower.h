#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/Enums.h"
#include "model/skills/SkillModel.h"
#include "server/rules/Utilities.h"

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Rpg::Utils {

// The formulas that turn configuration rows and the player's heroes into fighting strength: stats
// by level and star, a boss's stats by level, equipment bonuses, team buffs by race, and combat
// power (CP). Arithmetic is in single precision; truncation is toward zero, rounding goes to the
// nearest integer with halves to the even neighbour; results beyond the range of int stop at its
// ends. Constants come from the gameplay table (its first row; std::out_of_range when it has
// none). Main thread only.
class CalculatorCombatPower {
public:
    CalculatorCombatPower() = delete;

    // truncate(level x growth / 3) + truncate((base + (star - 1) x growth) ^ (level / atkConstant + 1)).
    static int CalculatorAttackByLevel(const Server::ConfigAll& config, int baseAtk, int level, int star,
                                       float atkGrowth);
    // truncate(growth / 3 x level) + the power as above with defConstant.
    static int CalculatorDefByLevel(const Server::ConfigAll& config, int baseDef, int level, int star,
                                    float defGrowth);
    // truncate(level x growth x 0.5) + the power as above with hpConstant.
    static int CalculatorHpByLevel(const Server::ConfigAll& config, int baseHp, int level, int star,
                                   float hpGrowth);
    // truncate(base + level x growth); the star is not used.
    static int CalculatorAttackBossByLevel(int baseAtk, int level, int star, float atkGrowth);
    static int CalculatorDefBossByLevel(int baseDef, int level, int star, float defGrowth);

    // round((atkCPModifier x atk + hpCPModifier x hp) + defCPModifier x def).
    static int FormalCombatPower(const Server::ConfigAll& config, int finalAtk, int finalDef, int finalHp);

    // The bonuses of one equipment piece at `level`, one per stat of its bonus table in order:
    // per-level value x level + bonus value (a stat without a per-level value adds nothing by
    // level), its equipment stat mapped to the hero stat (Hp to HpPercent, Defense to Defence).
    // Reads the battle configuration holder's registry; an unknown equipment id, or no holder,
    // throws std::out_of_range.
    static std::vector<Game::Model::BonusStat> GetListBonusStatsEquipment(std::string_view equipmentId,
                                                                          int level);

    // The team buffs earned by a team with one race per member: the Transcended rows that the
    // number of Transcended members reaches, then at most one composition buff (five, four or
    // three of a race, or a full house of three and two), the Immortal members counting for the
    // race that has most. A team left without any race after that, or a composition without a
    // matching row, earns no composition buff.
    static std::vector<std::string> GetListIdTeamBuff(
        const Server::ConfigAll& config, const std::vector<Server::Enum::RaceCharacterType>& races);

    // The CP of an enemy list: stats of the filled places summed, each team buff's Attack,
    // Defence and HpPercent bonuses applied one after another (each step rounded), then
    // FormalCombatPower. A hero id or team buff that the configuration lacks throws
    // std::out_of_range.
    static int64_t CalculatorCombatPowerEnemyTeam(const Server::ConfigAll& config,
                                                  const ListCharacterInfo& listCharacterInfos);
};

}  // namespace Brennic::Rpg::Utils
