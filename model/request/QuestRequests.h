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

// The requests of the quest and leaderboard operations, one per operation. A field the caller leaves unset
// goes out as null (strings, lists, dictionaries and records) or as 0 / false.
namespace Brennic::Server::RequestModel {

struct SyncDailyQuestDataRequest {
    std::optional<SaveModel::GroupQuest> questData;
};

struct SyncWeeklyQuestDataRequest {
    std::optional<SaveModel::GroupQuest> questData;
};

struct SyncCampaignQuestDataRequest {
    std::optional<std::map<Enum::CampaignQuestType, int>> questData;
};

struct GetAllLeaderBoardRequest {};

struct GetLeaderBoardDetailRequest {
    std::optional<std::string> lbName;
};

struct GetStatusProgressionRequest {
    std::optional<std::string> progressionName;
};

struct GetProgressionRewardRequest {
    std::optional<std::string> progressionName;
};

struct CheckUnClaimedRewardProgressionsRequest {};

BOOST_DESCRIBE_STRUCT(SyncDailyQuestDataRequest, (), (questData))
BOOST_DESCRIBE_STRUCT(SyncWeeklyQuestDataRequest, (), (questData))
BOOST_DESCRIBE_STRUCT(SyncCampaignQuestDataRequest, (), (questData))
BOOST_DESCRIBE_STRUCT(GetAllLeaderBoardRequest, (), ())
BOOST_DESCRIBE_STRUCT(GetLeaderBoardDetailRequest, (), (lbName))
BOOST_DESCRIBE_STRUCT(GetStatusProgressionRequest, (), (progressionName))
BOOST_DESCRIBE_STRUCT(GetProgressionRewardRequest, (), (progressionName))
BOOST_DESCRIBE_STRUCT(CheckUnClaimedRewardProgressionsRequest, (), ())

}  // namespace Brennic::Server::RequestModel
