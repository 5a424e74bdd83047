#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "model/config/Enums.h"

// Rows of the equipment and item tables, one field per column in document order.
namespace Brennic::Server::ConfigModel {

// One equipment kind. The id is a three-character family prefix and a two-digit grade.
struct EquipmentConfig {
    std::string equipmentId;
    Enum::EquipType typeEquip{};
    Enum::WeaponType typeWeapon{};
    Enum::RarityEquipment rarity{};
    std::string listStats;     // "<WeaponStatType>-<value>" entries, ";"-separated
    std::string skillId;       // weapon: one active skill id; armour: passive skill ids, ";"-separated
    std::string statPerLevel;  // like listStats
    Enum::RaceCharacterType race{};
};

// The main character's fighting timings with one weapon kind.
struct TypeWeaponConfig {
    Enum::WeaponType typeWeapon{};
    float projectileSpeed = 0;  // -1 or less: a melee weapon
    float delayAttack = 0;
    float attackTime = 0;
    float attackDealDmgTime = 0;
    float skillAnimTime = 0;
    Enum::TypeAttack attackType{};
    Enum::TypeAttack skillType{};
};

// The price of raising equipment from `level`; row n has level n.
struct EquipmentLvlUpCostConfig {
    int level = 0;
    std::string cost;  // one "<item>-<amount>" entry
};

// The level cap of an equipment rarity.
struct EquipmentMaxLvlConfig {
    Enum::RarityEquipment rarity{};
    int maxLevel = 0;
};

// One item: a currency or a consumable.
struct ItemConfig {
    std::string itemId;
    Enum::ItemType typeItem{};
    Enum::RarityItem rarity{};
};

// How one consumable item is used.
struct ConsumableItemConfig {
    std::string itemId;
    int requireQuantity = 0;
    Enum::ConsumableItemType typeConsumableItem{};
    std::string rewardDetail;  // UniqueHeroCard: a hero id; IdleReward: "<item>-<hours>"
};

BOOST_DESCRIBE_STRUCT(EquipmentConfig, (),
                      (equipmentId, typeEquip, typeWeapon, rarity, listStats, skillId, statPerLevel, race))
BOOST_DESCRIBE_STRUCT(TypeWeaponConfig, (),
                      (typeWeapon, projectileSpeed, delayAttack, attackTime, attackDealDmgTime, skillAnimTime,
                       attackType, skillType))
BOOST_DESCRIBE_STRUCT(EquipmentLvlUpCostConfig, (), (level, cost))
BOOST_DESCRIBE_STRUCT(EquipmentMaxLvlConfig, (), (rarity, maxLevel))
BOOST_DESCRIBE_STRUCT(ItemConfig, (), (itemId, typeItem, rarity))
BOOST_DESCRIBE_STRUCT(ConsumableItemConfig, (), (itemId, requireQuantity, typeConsumableItem, rewardDetail))

}  // namespace Brennic::Server::ConfigModel
