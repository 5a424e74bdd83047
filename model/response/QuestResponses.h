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

// The replies of the quest and leaderboard operations, one per operation, each the response head followed by
// its own fields. A record the reply leaves out stays absent; any other missing key reads as
// zero, empty or false.
namespace Brennic::Server::ResponseModel {

struct SyncDailyQuestDataResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
    int pointBattlePass = 0;
};

struct SyncWeeklyQuestDataResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
    int pointBattlePass = 0;
};

struct SyncCampaignQuestDataResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
    int currentLevelVip = 0;
    std::optional<SaveModel::BountyData> bountyData;
};

struct GetAllLeaderBoardResponse : ResponseHead {
    std::map<std::string, SaveModel::UserLeaderBoardData> data;
};

struct GetLeaderBoardDetailResponse : ResponseHead {
    std::vector<SaveModel::UserLeaderBoardData> listLb;
    int selfRank = 0;
};

struct GetStatusProgressionResponse : ResponseHead {
    std::map<std::string, SaveModel::UserProgressionData> data;
};

struct GetProgressionRewardResponse : ResponseHead {
    std::map<std::string, int> itemsGet;
    std::map<std::string, int> currentReward;
};

struct CheckUnClaimedRewardProgressionsResponse : ResponseHead {
    std::map<Enum::ProgressionType, bool> data;
};

BOOST_DESCRIBE_STRUCT(SyncDailyQuestDataResponse, (ResponseHead), (itemsRemain, pointBattlePass))
BOOST_DESCRIBE_STRUCT(SyncWeeklyQuestDataResponse, (ResponseHead), (itemsRemain, pointBattlePass))
BOOST_DESCRIBE_STRUCT(SyncCampaignQuestDataResponse, (ResponseHead),
                      (itemsRemain, currentLevelVip, bountyData))
BOOST_DESCRIBE_STRUCT(GetAllLeaderBoardResponse, (ResponseHead), (data))
BOOST_DESCRIBE_STRUCT(GetLeaderBoardDetailResponse, (ResponseHead), (listLb, selfRank))
BOOST_DESCRIBE_STRUCT(GetStatusProgressionResponse, (ResponseHead), (data))
BOOST_DESCRIBE_STRUCT(GetProgressionRewardResponse, (ResponseHead), (itemsGet, currentReward))
BOOST_DESCRIBE_STRUCT(CheckUnClaimedRewardProgressionsResponse, (ResponseHead), (data))

}  // namespace Brennic::Server::ResponseModel
