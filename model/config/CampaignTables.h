#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "model/config/Enums.h"

// Rows of the campaign, tower and dungeon tables, one field per column in document order. Enemy
// lists are hero lists ("<hero>-<level>", or "<hero>-<level>-<star>-<scale>" where stars are
// shown), rewards are reward strings; both are kept as text here.
namespace Brennic::Server::ConfigModel {

// One campaign stage; `id` is area x 1000 + stage.
struct WorldMapConfig {
    int id = 0;
    std::string listFollowerId;      // idle enemies, short hero list
    std::string listFollowerIdBoss;  // boss fight enemies, long hero list
    std::string idleReward;          // earned per 10 seconds of idle time
    std::string bossReward;
    int typeCinematic = 0;  // 0: an ordinary stage without boss cinematic
};

// The battle environment of one area.
struct EnvironmentConfig {
    int area = 0;
    std::string environmentId;
};

// One tower floor; `id` is "<tower>-<floor>", the tower's name in lower case.
struct TowerConfig {
    std::string id;
    std::string enemy;
    std::string reward;
};

// The weekdays on which one tower is open.
struct OpenTowerConfig {
    std::string type;
    std::string dayOpen;  // weekday numbers (0 is Sunday), ";"-separated
};

// The dungeon bosses of one weekday; row n is weekday n (Sunday 0).
struct DungeonDateConfig {
    int date = 0;
    std::string boss;  // DungeonBossConfig ids, ";"-separated
};

// One dungeon boss.
struct DungeonBossConfig {
    std::string bossId;
    Enum::RaceCharacterType race{};
    std::string skillId;
    std::string passiveSkillId;  // passive skill ids, ";"-separated
    float size = 0;
    int maxHp = 0;
    float hpGrowth = 0;
    int attack = 0;
    float attackGrowth = 0;
    float defenseGrowth = 0;
    float critical = 0;
    float criticalDamage = 0;
    float speedRun = 0;
    float distanceAttack = 0;
    float delayAttack = 0;
    float attackTime = 0;
    float attackDealDmgTime = 0;
    float skillTime = 0;
    float projectileSpeed = 0;
    int star = 0;
    int defence = 0;
    Enum::TypeAttack attackType{};
    Enum::TypeAttack skillType{};
    Enum::Sex sex{};
};

// The hit points and reward of one dungeon boss level, ascending from 1.
struct DungeonRewardConfig {
    int bossLevel = 0;
    int heal = 0;
    std::string rewardDungeon;
};

// Dungeon constants (one row; not read by the client).
struct DungeonConstant {
    float atkConstant = 0;
    float defConstant = 0;
};

// The price of one fast reward; row n prices the one taken after n others that day.
struct FastRewardConfig {
    int times = 0;
    std::string cost;
};

// The reward of one day of the seven-day login event.
struct SevenDaysLoginConfig {
    int day = 0;
    std::string reward;
};

BOOST_DESCRIBE_STRUCT(WorldMapConfig, (),
                      (id, listFollowerId, listFollowerIdBoss, idleReward, bossReward, typeCinematic))
BOOST_DESCRIBE_STRUCT(EnvironmentConfig, (), (area, environmentId))
BOOST_DESCRIBE_STRUCT(TowerConfig, (), (id, enemy, reward))
BOOST_DESCRIBE_STRUCT(OpenTowerConfig, (), (type, dayOpen))
BOOST_DESCRIBE_STRUCT(DungeonDateConfig, (), (date, boss))
BOOST_DESCRIBE_STRUCT(DungeonBossConfig, (),
                      (bossId, race, skillId, passiveSkillId, size, maxHp, hpGrowth, attack, attackGrowth,
                       defenseGrowth, critical, criticalDamage, speedRun, distanceAttack, delayAttack,
                       attackTime, attackDealDmgTime, skillTime, projectileSpeed, star, defence, attackType,
                       skillType, sex))
BOOST_DESCRIBE_STRUCT(DungeonRewardConfig, (), (bossLevel, heal, rewardDungeon))
BOOST_DESCRIBE_STRUCT(DungeonConstant, (), (atkConstant, defConstant))
BOOST_DESCRIBE_STRUCT(FastRewardConfig, (), (times, cost))
BOOST_DESCRIBE_STRUCT(SevenDaysLoginConfig, (), (day, reward))

}  // namespace Brennic::Server::ConfigModel
