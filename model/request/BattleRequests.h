#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "model/save/ReplyRecords.h"
#include "model/save/SaveEnums.h"
#include "model/save/User.h"

// The requests of the battle result, idle reward and mailbox operations, one per operation. A field the
// caller leaves unset goes out as null (strings, lists, dictionaries and records) or as 0 / false.
namespace Brennic::Server::RequestModel {

struct EndBossBattleRequest {
    std::optional<std::string> battleId;
    int battleAreaStage = 0;
};

struct EndDungeonBattleRequest {
    std::optional<std::string> battleId;
    int levelReward = 0;
    std::int64_t damageDeal = 0;
    std::optional<std::string> bossId;
};

struct EndTowerBattleRequest {
    bool isWin = false;
    std::optional<std::string> battleId;
    std::optional<std::string> towerType;
    int floor = 0;
};

struct ClaimIdleRewardRequest {};

struct ClaimFastRewardRequest {};

struct ClaimSevenDaysLoginRequest {};

struct MailboxGetRequest {};

struct MailboxUpdateRequest {
    std::optional<std::vector<std::string>> readItemIds;
    std::optional<std::vector<std::string>> deletedItemIds;
    std::optional<std::vector<std::string>> claimeditemIds;
};

BOOST_DESCRIBE_STRUCT(EndBossBattleRequest, (), (battleId, battleAreaStage))
BOOST_DESCRIBE_STRUCT(EndDungeonBattleRequest, (), (battleId, levelReward, damageDeal, bossId))
BOOST_DESCRIBE_STRUCT(EndTowerBattleRequest, (), (isWin, battleId, towerType, floor))
BOOST_DESCRIBE_STRUCT(ClaimIdleRewardRequest, (), ())
BOOST_DESCRIBE_STRUCT(ClaimFastRewardRequest, (), ())
BOOST_DESCRIBE_STRUCT(ClaimSevenDaysLoginRequest, (), ())
BOOST_DESCRIBE_STRUCT(MailboxGetRequest, (), ())
BOOST_DESCRIBE_STRUCT(MailboxUpdateRequest, (), (readItemIds, deletedItemIds, claimeditemIds))

}  // namespace Brennic::Server::RequestModel
