#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "model/response/ResponseHead.h"
#include "model/save/ReplyRecords.h"
#include "model/save/SaveEnums.h"
#include "model/save/User.h"

// The replies of the battle result, idle reward and mailbox operations, one per operation, each the response
// head followed by its own fields. A record the reply leaves out stays absent; any other missing key reads as
// zero, empty or false.
namespace Brennic::Server::ResponseModel {

struct EndBossBattleResponse : ResponseHead {
    int currentAreaStage = 0;
    std::map<std::string, int> items;
    std::map<std::string, int> idleReward;
    std::int64_t startIdleTime = 0;
    int newLevel = 0;
    int currentExp = 0;
    std::string battleId;
};

struct EndDungeonBattleResponse : ResponseHead {
    std::map<std::string, int> items;
    std::map<std::string, std::int64_t> damageRecords;
    int currentTicket = 0;  // dungeon fights used today
    bool isResetDungeon = false;
    std::int64_t timeNextReset = 0;
    std::string battleId;
};

struct EndTowerBattleResponse : ResponseHead {
    int floors = 0;
    std::map<std::string, int> items;
    bool isResetTower = false;
    std::optional<SaveModel::TowerData> towerData;
    std::string battleId;
};

struct ClaimIdleRewardResponse : ResponseHead {
    std::map<std::string, int> items;
    // Absent from a reply that did not send them: the stored instants stay.
    std::optional<std::int64_t> startIdleTime;
    int newLevel = 0;
    int currentExp = 0;
    std::optional<std::int64_t> totalIdleTime;
};

struct ClaimFastRewardResponse : ResponseHead {
    std::map<std::string, int> items;
    int fastRewardCount = 0;
    std::map<std::string, int> updateCur;
    int newLevel = 0;
    int currentExp = 0;
};

struct ClaimSevenDaysLoginResponse : ResponseHead {
    std::map<std::string, int> dictReward;
    std::optional<SaveModel::SevenDaysLogin> sevenDayLogin;
};

struct MailboxGetResponse : ResponseHead {
    std::optional<SaveModel::Mailbox> mailbox;
};

struct MailboxUpdateResponse : ResponseHead {
    std::optional<SaveModel::Mailbox> mailbox;
    std::map<std::string, int> items;
    std::vector<std::string> deleted;
    std::vector<std::string> claimed;
    std::vector<std::string> read;
    int currentLevel = 0;
    int currentExp = 0;
    int currentVip = 0;
    std::optional<SaveModel::BountyData> bounty;
    // Absent from an answer that did not send it: the stored bag size stays.
    std::optional<int> maxSlotChar;
};

BOOST_DESCRIBE_STRUCT(EndBossBattleResponse, (ResponseHead),
                      (currentAreaStage, items, idleReward, startIdleTime, newLevel, currentExp, battleId))
BOOST_DESCRIBE_STRUCT(EndDungeonBattleResponse, (ResponseHead),
                      (items, damageRecords, currentTicket, isResetDungeon, timeNextReset, battleId))
BOOST_DESCRIBE_STRUCT(EndTowerBattleResponse, (ResponseHead),
                      (floors, items, isResetTower, towerData, battleId))
BOOST_DESCRIBE_STRUCT(ClaimIdleRewardResponse, (ResponseHead),
                      (items, startIdleTime, newLevel, currentExp, totalIdleTime))
BOOST_DESCRIBE_STRUCT(ClaimFastRewardResponse, (ResponseHead),
                      (items, fastRewardCount, updateCur, newLevel, currentExp))
BOOST_DESCRIBE_STRUCT(ClaimSevenDaysLoginResponse, (ResponseHead), (dictReward, sevenDayLogin))
BOOST_DESCRIBE_STRUCT(MailboxGetResponse, (ResponseHead), (mailbox))
BOOST_DESCRIBE_STRUCT(MailboxUpdateResponse, (ResponseHead),
                      (mailbox, items, deleted, claimed, read, currentLevel, currentExp, currentVip, bounty,
                       maxSlotChar))

}  // namespace Brennic::Server::ResponseModel
