#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "model/config/Enums.h"

// Rows of the hero and account tables. Each row class holds one row of the table of the same name,
// one field per column in document order; a column missing from the row keeps its zero value.
// Cost texts are reward strings ("CUR1-500;CUR6-10"), kept as text here.
namespace Brennic::Server::ConfigModel {

// One hero kind (every hero but the main character). Its skills in the skill document are
// "<followerId>-A<level>" and "<followerId>-P<level>".
struct FollowerCharacter {
    std::string followerId;
    Enum::RarityCharacter rarity{};
    Enum::RaceCharacterType race{};
    std::string skillId;         // active skill shown when the hero is presented
    std::string passiveSkillId;  // passive skill shown likewise; empty hides it
    float size = 0;
    int maxHp = 0;
    float hpGrowth = 0;
    int attack = 0;
    float attackGrowth = 0;
    int defence = 0;
    float defenceGrowth = 0;
    float critical = 0;
    float criticalDamage = 0;
    float speedRun = 0;
    float distanceAttack = 0;  // -1 or less: a ranged fighter with unlimited reach
    float delayAttack = 0;
    float attackTime = 0;
    float attackDealDmgTime = 0;
    float skillTime = 0;
    float projectileSpeed = 0;
    Enum::TypeAttack attackType{};
    Enum::TypeAttack skillType{};
    Enum::Sex sex{};
};

// The main character's base stats (one row of constants).
struct MainCharacter {
    int maxHp = 0;
    float hpGrowth = 0;
    int attack = 0;
    float attackGrowth = 0;
    int defence = 0;
    float defenceGrowth = 0;
    float critical = 0;
    float criticalDamage = 0;
    float speedRun = 0;
    std::string id;
};

// Global gameplay constants (one row).
struct GameplayConfig {
    float atkConstant = 0;
    float defConstant = 0;
    float hpConstant = 0;
    float battleTime = 0;
    std::string levelActiveSkill;   // ascending hero levels, ";"-separated
    std::string levelPassiveSkill;  // likewise
    std::string defaultFollower;
    std::string defaultItem;
    std::string defaultEquipment;
    float atkCPModifier = 0;
    float defCPModifier = 0;
    float hpCPModifier = 0;
    int buyLimitCharInventory = 0;
    int defaultLimitChar = 0;
    int maxLimitEquip = 0;
    int defaultLimitEquip = 0;
    std::string costLimitChar;   // "<item>-<amount>-<slots>"
    std::string costLimitEquip;  // likewise
};

// One account level, ascending from 1.
struct AccountConfig {
    int level = 0;
    int expNeed = 0;
};

// The cost of raising a hero to `level`; row n has level n + 1.
struct LevelUpCost {
    int level = 0;
    std::string cost;
};

// The highest hero level at a star; row n is star n + 1.
struct LevelLimit {
    int star = 0;
    int maxLevel = 0;
};

// The star range of a hero rarity; row n is rarity n.
struct StarLimit {
    Enum::RarityCharacter rarity{};
    int minStar = 0;
    int maxStar = 0;
};

// The materials of the upgrade to `star` of ordinary heroes.
struct StarUpgradeConfig {
    int star = 0;
    Enum::StarUpgradeRequireType typeRequire{};
    int starRequire = 0;
    int quantityRequire = 0;
};

// The same for Immortal and Transcended heroes.
struct SpecialStarUpgradeConfig {
    int star = 0;
    Enum::StarUpgradeRequireType typeRequire{};
    int starRequire = 0;
    int quantityRequire = 0;
};

// The race score a hero of `star` is worth; row n is star n + 1.
struct RacePoint {
    int star = 0;
    int point = 0;
};

// A bonus a formation earns by its races.
struct TeamBuff {
    std::string id;
    int totalHeroes = 0;
    Enum::TeamBuffCondition condition{};
    std::string stat;  // "<stat>-<fraction>" entries, ";"-separated
};

// The price and cooldown of one totem slot; row n is slot n (from 0).
struct TotemSlotCost {
    int slot = 0;
    int totemPointRequire = 0;
    int hardCurrencyRequire = 0;
    int cooldown = 0;
};

// A skin, eye or hair colour of the main character.
struct CustomizeColor {
    std::string id;
    Enum::TypeCustomizeColor type{};
    std::string color;  // six hexadecimal digits, RGB
};

// A tattoo colour tied to a skin colour; `id` is "<tattooColorId>-<skinColorId>".
struct TattooColor {
    std::string id;
    std::string tattooColorId;
    std::string skinColorId;
    std::string color;
};

BOOST_DESCRIBE_STRUCT(FollowerCharacter, (),
                      (followerId, rarity, race, skillId, passiveSkillId, size, maxHp, hpGrowth, attack,
                       attackGrowth, defence, defenceGrowth, critical, criticalDamage, speedRun,
                       distanceAttack, delayAttack, attackTime, attackDealDmgTime, skillTime, projectileSpeed,
                       attackType, skillType, sex))
BOOST_DESCRIBE_STRUCT(MainCharacter, (),
                      (maxHp, hpGrowth, attack, attackGrowth, defence, defenceGrowth, critical,
                       criticalDamage, speedRun, id))
BOOST_DESCRIBE_STRUCT(GameplayConfig, (),
                      (atkConstant, defConstant, hpConstant, battleTime, levelActiveSkill, levelPassiveSkill,
                       defaultFollower, defaultItem, defaultEquipment, atkCPModifier, defCPModifier,
                       hpCPModifier, buyLimitCharInventory, defaultLimitChar, maxLimitEquip,
                       defaultLimitEquip, costLimitChar, costLimitEquip))
BOOST_DESCRIBE_STRUCT(AccountConfig, (), (level, expNeed))
BOOST_DESCRIBE_STRUCT(LevelUpCost, (), (level, cost))
BOOST_DESCRIBE_STRUCT(LevelLimit, (), (star, maxLevel))
BOOST_DESCRIBE_STRUCT(StarLimit, (), (rarity, minStar, maxStar))
BOOST_DESCRIBE_STRUCT(StarUpgradeConfig, (), (star, typeRequire, starRequire, quantityRequire))
BOOST_DESCRIBE_STRUCT(SpecialStarUpgradeConfig, (), (star, typeRequire, starRequire, quantityRequire))
BOOST_DESCRIBE_STRUCT(RacePoint, (), (star, point))
BOOST_DESCRIBE_STRUCT(TeamBuff, (), (id, totalHeroes, condition, stat))
BOOST_DESCRIBE_STRUCT(TotemSlotCost, (), (slot, totemPointRequire, hardCurrencyRequire, cooldown))
BOOST_DESCRIBE_STRUCT(CustomizeColor, (), (id, type, color))
BOOST_DESCRIBE_STRUCT(TattooColor, (), (id, tattooColorId, skinColorId, color))

}  // namespace Brennic::Server::ConfigModel
