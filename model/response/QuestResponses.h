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
#include "platform/json/Json.h"

// The replies of the quest and leaderboard operations, one per operation, each the response head followed by
// its own fields. A record the reply leaves out stays absent; any other missing key reads as
// zero, empty or false.
namespace Brennic::Server::ResponseModel {

// A sync reply that leaves out the battle-pass points or the VIP level says nothing about them: the
// client then keeps its own.
struct SyncDailyQuestDataResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
    std::optional<int> pointBattlePass;
};

struct SyncWeeklyQuestDataResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
    std::optional<int> pointBattlePass;
};

struct SyncCampaignQuestDataResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
    std::optional<int> currentLevelVip;
    std::optional<SaveModel::BountyData> bountyData;
};

struct GetAllLeaderBoardResponse : ResponseHead {
    std::map<std::string, SaveModel::UserLeaderBoardData> data;
};

struct GetLeaderBoardDetailResponse : ResponseHead {
    std::vector<SaveModel::UserLeaderBoardData> listLb;
    int selfRank = 0;
};

// A reply's dictionary of milestone occupants as the reply lists them: (key, occupant) in the
// reply's order, which a sorted dictionary would lose.
struct ProgressionOccupants {
    std::vector<std::pair<std::string, SaveModel::UserProgressionData>> entries;
};

struct GetStatusProgressionResponse : ResponseHead {
    ProgressionOccupants data;
};

struct GetProgressionRewardResponse : ResponseHead {
    std::map<std::string, int> itemsGet;
    std::map<std::string, int> currentReward;
};

// Keyed by progression type names; a name outside the enumeration is the reader's to skip, so that
// a server with more types than the client does not make the reply unreadable.
struct CheckUnClaimedRewardProgressionsResponse : ResponseHead {
    std::map<std::string, bool> data;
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

namespace Engine::Json {

// Read from a JSON object (each member a key and its occupant, in document order), written as one.
template <>
struct Converter<Brennic::Server::ResponseModel::ProgressionOccupants> {
    static void Read(const Value& v, Brennic::Server::ResponseModel::ProgressionOccupants& out, Context& c);
    static void Write(const Brennic::Server::ResponseModel::ProgressionOccupants& in, Writer& w);
};

}  // namespace Engine::Json
