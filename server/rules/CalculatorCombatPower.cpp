#include "server/rules/CalculatorCombatPower.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>

#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/math/Mathf.h"

namespace Brennic::Rpg::Utils {

using Engine::Mathf;
using Game::Define::StatType;
using Game::Model::BonusStat;
using Server::Enum::RaceCharacterType;
using Server::Enum::TeamBuffCondition;
using Server::Enum::WeaponStatType;

namespace {

int SaturatingAdd(int a, int b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// (base + (star - 1) x growth) raised to (level / constant + 1), in single precision: the power of
// the two single-precision values, rounded once to single precision.
float GrowthPower(int base, int level, int star, float growth, float constant) {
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
            return StatType::HpPercent;
    }
    throw std::out_of_range("equipment stat " + std::to_string(static_cast<int>(stat)) + " has no hero stat");
}

// The team-buff row of a condition and size, first in table order.
const Server::ConfigModel::TeamBuff* FindTeamBuff(const Server::ConfigAll& config,
                                                  TeamBuffCondition condition,
                                                  std::optional<int> totalHeroes) {
    for (const auto& row : config.TeamBuff) {
        if (row.condition == condition && (!totalHeroes || row.totalHeroes == *totalHeroes))
            return &row;
    }
    return nullptr;
}

constexpr std::string_view kMainCharacterId = "main00";
constexpr int kMainCharacterStar = 10;

// Attack, defence and hit points of a fighter or a team, summed in single precision.
struct Stats {
    float attack = 0;
    float defence = 0;
    float hp = 0;

    void Add(const Stats& other) {
        attack += other.attack;
        defence += other.defence;
        hp += other.hp;
    }
};

Stats StatsByLevel(const Server::ConfigAll& config, int attack, float attackGrowth, int defence,
                   float defenceGrowth, int maxHp, float hpGrowth, int level, int star) {
    return {
        static_cast<float>(
            CalculatorCombatPower::CalculatorAttackByLevel(config, attack, level, star, attackGrowth)),
        static_cast<float>(
            CalculatorCombatPower::CalculatorDefByLevel(config, defence, level, star, defenceGrowth)),
        static_cast<float>(CalculatorCombatPower::CalculatorHpByLevel(config, maxHp, level, star, hpGrowth))};
}

Stats HeroStats(const Server::ConfigAll& config, std::string_view characterId, int level, int star) {
    const auto& row = config.FollowerCharacterRef.At(characterId);
    return StatsByLevel(config, row.attack, row.attackGrowth, row.defence, row.defenceGrowth, row.maxHp,
                        row.hpGrowth, level, star);
}

Stats MainCharacterStats(const Server::ConfigAll& config, const Server::SaveModel::User& user) {
    const auto& row = Server::FirstRow(config.MainCharacter);
    return StatsByLevel(config, row.attack, row.attackGrowth, row.defence, row.defenceGrowth, row.maxHp,
                        row.hpGrowth, user.mainCharacter.level, kMainCharacterStar);
}

// The CP of stats with a list of bonuses: the Attack, Defence and HpPercent values are summed by
// type and each applied once as a multiplier.
int CombatPowerWithBonuses(const Server::ConfigAll& config, const Stats& stats,
                           const std::vector<BonusStat>& bonuses) {
    float attack = 0, defence = 0, hp = 0;
    for (const BonusStat& bonus : bonuses) {
        switch (bonus.Type) {
            case StatType::Attack:
                attack += bonus.Value;
                break;
            case StatType::Defence:
                defence += bonus.Value;
                break;
            case StatType::HpPercent:
                hp += bonus.Value;
                break;
            default:
                break;
        }
    }
    return CalculatorCombatPower::FormalCombatPower(config, Mathf::RoundToInt(stats.attack * (1.0f + attack)),
                                                    Mathf::RoundToInt(stats.defence * (1.0f + defence)),
                                                    Mathf::RoundToInt(stats.hp * (1.0f + hp)));
}

template <class Card>
const Card& OwnedCard(const std::map<std::string, Card>& cards, std::string_view id, const char* kind) {
    const auto found = cards.find(std::string(id));
    if (found == cards.end())
        throw std::out_of_range(std::string(kind) + " card " + std::string(id) + " is not owned");
    return found->second;
}

// The main character's race: that of his headgear.
RaceCharacterType MainCharacterRace(const Server::ConfigAll& config, const Server::SaveModel::User& user) {
    const auto& headGear =
        OwnedCard(user.inventory.equipmentCards, user.mainCharacter.headGearInventoryId, "equipment");
    return config.EquipmentConfigRef.At(headGear.equipmentId).race;
}

}  // namespace

int CalculatorCombatPower::CalculatorAttackByLevel(const Server::ConfigAll& config, int baseAtk, int level,
                                                   int star, float atkGrowth) {
    const float constant = Server::FirstRow(config.GameplayConfig).atkConstant;
    const int byLevel = Truncate(static_cast<float>(level) * atkGrowth / 3.0f);
    return SaturatingAdd(byLevel, Truncate(GrowthPower(baseAtk, level, star, atkGrowth, constant)));
}

int CalculatorCombatPower::CalculatorDefByLevel(const Server::ConfigAll& config, int baseDef, int level,
                                                int star, float defGrowth) {
    const float constant = Server::FirstRow(config.GameplayConfig).defConstant;
    const int byLevel = Truncate(defGrowth / 3.0f * static_cast<float>(level));
    return SaturatingAdd(byLevel, Truncate(GrowthPower(baseDef, level, star, defGrowth, constant)));
}

int CalculatorCombatPower::CalculatorHpByLevel(const Server::ConfigAll& config, int baseHp, int level,
                                               int star, float hpGrowth) {
    const float constant = Server::FirstRow(config.GameplayConfig).hpConstant;
    const int byLevel = Truncate(static_cast<float>(level) * hpGrowth * 0.5f);
    return SaturatingAdd(byLevel, Truncate(GrowthPower(baseHp, level, star, hpGrowth, constant)));
}

int CalculatorCombatPower::CalculatorAttackBossByLevel(int baseAtk, int level, int /*star*/,
                                                       float atkGrowth) {
    return Truncate(static_cast<float>(baseAtk) + static_cast<float>(level) * atkGrowth);
}

int CalculatorCombatPower::CalculatorDefBossByLevel(int baseDef, int level, int /*star*/, float defGrowth) {
    return Truncate(static_cast<float>(baseDef) + static_cast<float>(level) * defGrowth);
}

int CalculatorCombatPower::FormalCombatPower(const Server::ConfigAll& config, int finalAtk, int finalDef,
                                             int finalHp) {
    const auto& gameplay = Server::FirstRow(config.GameplayConfig);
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
    for (const auto& [stat, bonus] : model->DictStatBonus) {
        const float* perLevel = model->DictStatPerLevel.Find(stat);
        const float value = (perLevel ? *perLevel * static_cast<float>(level) : 0.0f) + bonus;
        bonuses.emplace_back(HeroStat(stat), value);
    }
    return bonuses;
}

std::vector<BonusStat> CalculatorCombatPower::GetListBonusStatsEquipment(const Server::SaveModel::User& user,
                                                                         std::string_view inventoryId) {
    const auto& card = OwnedCard(user.inventory.equipmentCards, inventoryId, "equipment");
    return GetListBonusStatsEquipment(card.equipmentId, card.level);
}

std::vector<BonusStat> CalculatorCombatPower::GetListBonusStatsEquipmentMainCharacter(
    const Server::SaveModel::User* user) {
    std::vector<BonusStat> bonuses;
    if (!user)
        return bonuses;
    const auto& main = user->mainCharacter;
    for (const std::string* slot : {&main.weaponInventoryId, &main.armorInventoryId,
                                    &main.headGearInventoryId, &main.trinketInventoryId}) {
        if (slot == &main.trinketInventoryId && slot->empty())
            continue;
        const std::vector<BonusStat> piece = GetListBonusStatsEquipment(*user, *slot);
        bonuses.insert(bonuses.end(), piece.begin(), piece.end());
    }
    return bonuses;
}

int CalculatorCombatPower::CalculatorCombatPowerMainCharacter(const Server::ConfigAll& config,
                                                              const Server::SaveModel::User& user) {
    return CombatPowerWithBonuses(config, MainCharacterStats(config, user),
                                  GetListBonusStatsEquipmentMainCharacter(&user));
}

int CalculatorCombatPower::CalculatorCombatPowerFollower(const Server::ConfigAll& config,
                                                         const Server::SaveModel::User* user,
                                                         std::string_view characterId, int level, int star) {
    return CombatPowerWithBonuses(config, HeroStats(config, characterId, level, star),
                                  GetListBonusStatsEquipmentMainCharacter(user));
}

int CalculatorCombatPower::CalculatorCombatPowerFollower(const Server::ConfigAll& config,
                                                         const Server::SaveModel::User& user,
                                                         std::string_view characterGenId) {
    const auto& card = OwnedCard(user.inventory.characterCards, characterGenId, "hero");
    return CalculatorCombatPowerFollower(config, &user, card.characterId, card.level, card.star);
}

int CalculatorCombatPower::CalculatorCombatPowerAllTeam(const Server::ConfigAll& config,
                                                        const Server::SaveModel::User& user) {
    Stats team = MainCharacterStats(config, user);
    for (const auto& [id, card] : user.inventory.characterCards)
        team.Add(HeroStats(config, card.characterId, card.level, card.star));
    return CombatPowerWithBonuses(config, team, GetListBonusStatsEquipmentMainCharacter(&user));
}

int64_t CalculatorCombatPower::CalculatorCombatPowerPlayerTeam(
    const Server::ConfigAll& config, const Server::SaveModel::User& user,
    const std::vector<std::string>& listCharGenId) {
    std::vector<const Server::SaveModel::InventoryCharacterCard*> heroes;
    for (const std::string& id : listCharGenId) {
        if (id.empty() || id == kMainCharacterId)
            continue;
        heroes.push_back(&OwnedCard(user.inventory.characterCards, id, "hero"));
    }
    std::vector<RaceCharacterType> races;
    for (const auto* hero : heroes)
        races.push_back(config.FollowerCharacterRef.At(hero->characterId).race);
    races.push_back(MainCharacterRace(config, user));

    std::vector<BonusStat> bonuses = GetListBonusStatsEquipmentMainCharacter(&user);
    for (const std::string& id : GetListIdTeamBuff(config, races)) {
        const std::vector<BonusStat> buff =
            Utilities::ParseStringToListBonusStat(config.TeamBuffRef.At(id).stat);
        bonuses.insert(bonuses.end(), buff.begin(), buff.end());
    }
    Stats team = MainCharacterStats(config, user);
    for (const auto* hero : heroes)
        team.Add(HeroStats(config, hero->characterId, hero->level, hero->star));
    return CombatPowerWithBonuses(config, team, bonuses);
}

std::vector<std::string> CalculatorCombatPower::GetListIdTeamBuff(
    const Server::ConfigAll& config, const Server::SaveModel::User& user,
    const ListCharacterInfo& listCharacterInfos) {
    std::vector<RaceCharacterType> races;
    for (const auto& info : listCharacterInfos) {
        if (!info)
            continue;
        races.push_back(info->CharacterId == kMainCharacterId
                            ? MainCharacterRace(config, user)
                            : config.FollowerCharacterRef.At(info->CharacterId).race);
    }
    return GetListIdTeamBuff(config, races);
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
        for (const auto& row : config.TeamBuff) {
            if (row.condition == TeamBuffCondition::Transcended && row.totalHeroes <= transcended)
                ids.push_back(row.id);
        }
    }
    const bool loneImmortal = races.size() == 1 && races.front() == RaceCharacterType::Immortal;
    if (const int immortal = take(RaceCharacterType::Immortal); immortal > 0) {
        if (loneImmortal)
            return ids;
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
    if (has(5)) {
        composition = FindTeamBuff(config, TeamBuffCondition::SameRace, 5);
    } else if (has(4)) {
        composition = FindTeamBuff(config, TeamBuffCondition::SameRace, 4);
    } else if (has(3)) {
        composition = has(2) ? FindTeamBuff(config, TeamBuffCondition::FullHouse, std::nullopt)
                             : FindTeamBuff(config, TeamBuffCondition::SameRace, 3);
    }
    if (composition)
        ids.push_back(composition->id);
    return ids;
}

int64_t CalculatorCombatPower::CalculatorCombatPowerEnemyTeam(const Server::ConfigAll& config,
                                                              const ListCharacterInfo& listCharacterInfos) {
    std::vector<RaceCharacterType> races;
    float attack = 0, defence = 0, hp = 0;
    for (const auto& info : listCharacterInfos) {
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
                default:
                    break;
            }
        }
    }
    return FormalCombatPower(config, Mathf::RoundToInt(attack), Mathf::RoundToInt(defence),
                             Mathf::RoundToInt(hp));
}

}  // namespace Brennic::Rpg::Utils
