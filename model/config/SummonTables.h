#pragma once

#include <boost/describe/class.hpp>
#include <string>

#include "model/config/Enums.h"

// Rows of the summoning and bounty tables, one field per column in document order. Prices and
// rewards are reward strings, kept as text here.
namespace Brennic::Server::ConfigModel {

// The prices of one summon type; row n is summon type n (Normal, Friend, TimeLimit).
struct GachaCost {
    std::string id;
    std::string item1;   // alternative prices of one summon, ";"-separated
    std::string item10;  // likewise for ten summons
};

// Summoning constants (one row).
struct GachaConstant {
    int wishlistWeight = 0;
    std::string rewardRetire;
    std::string priceReset;
};

// One summon-count reward.
struct GachaReward {
    int times = 0;
    int require = 0;
    std::string item;
};

// One summon-count reward of the repeating cycle.
struct GachaRewardLoop {
    int times = 0;
    int require = 0;
    std::string item;
};

// The chance of one star in each summon type's results. The column "friend" is the field
// `friend_` (a C++ keyword cannot name a field; the JSON mapping drops the trailing "_").
struct StarWeight {
    int star = 0;
    float normal = 0;
    float friend_ = 0;
    float timeLimit = 0;
};

// A drop-table row of the normal summon (drawn by the server; not read by the client).
struct NormalDropRate {
    std::string id;
    std::string characterId;
    int star = 0;
    int charWeight = 0;
};

// A drop-table row of the friend summon (not read by the client).
struct FriendDropRate {
    std::string id;
    std::string characterId;
    int star = 0;
    int charWeight = 0;
};

// The default wish list of one race (not read by the client).
struct WishlistDefault {
    Enum::RaceCharacterType race{};
    std::string data;
};

// One bounty quest kind.
struct BountyConfig {
    int id = 0;
    int level = 0;
    int requireNumberOfHero = 0;
    std::string reward;
    std::string bonusRaceRequire;   // "<race word>-<count>" entries, ";"-separated
    std::string bonusStarsRequire;  // "<star>-<heroes>"
    int durationMinutes = 0;
};

// One bounty board level.
struct BountyBoardLevel {
    int boardLevel = 0;
    int requireNumberOfDailyQuest = 0;
    float rateQuestLv1 = 0;
    float rateQuestLv2 = 0;
    float rateQuestLv3 = 0;
    float rateQuestLv4 = 0;
    float rateQuestLv5 = 0;
};

// Prices and rewards of several features (one row). The first column is the table's key.
struct FeatureConstant {
    std::string bountyRefreshCost;
    int totemCooldownMinute = 0;
    std::string resetHeroCost;
    std::string libraryReward;
    std::string profileRenameCost;
};

BOOST_DESCRIBE_STRUCT(GachaCost, (), (id, item1, item10))
BOOST_DESCRIBE_STRUCT(GachaConstant, (), (wishlistWeight, rewardRetire, priceReset))
BOOST_DESCRIBE_STRUCT(GachaReward, (), (times, require, item))
BOOST_DESCRIBE_STRUCT(GachaRewardLoop, (), (times, require, item))
BOOST_DESCRIBE_STRUCT(StarWeight, (), (star, normal, friend_, timeLimit))
BOOST_DESCRIBE_STRUCT(NormalDropRate, (), (id, characterId, star, charWeight))
BOOST_DESCRIBE_STRUCT(FriendDropRate, (), (id, characterId, star, charWeight))
BOOST_DESCRIBE_STRUCT(WishlistDefault, (), (race, data))
BOOST_DESCRIBE_STRUCT(BountyConfig, (),
                      (id, level, requireNumberOfHero, reward, bonusRaceRequire, bonusStarsRequire,
                       durationMinutes))
BOOST_DESCRIBE_STRUCT(BountyBoardLevel, (),
                      (boardLevel, requireNumberOfDailyQuest, rateQuestLv1, rateQuestLv2, rateQuestLv3,
                       rateQuestLv4, rateQuestLv5))
BOOST_DESCRIBE_STRUCT(FeatureConstant, (),
                      (bountyRefreshCost, totemCooldownMinute, resetHeroCost, libraryReward,
                       profileRenameCost))

}  // namespace Brennic::Server::ConfigModel
