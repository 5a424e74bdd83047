/*
 * Applies the wire JSON macro to the quest, leaderboard and progression requests of the paired
 * header.
 */
#include "model/request/QuestRequests.h"

#include "model/save/WireJsonImpl.h"

// Requests with identical fields, such as the daily and weekly sync, still need separate lines
// because they are distinct C++ types.
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::SyncDailyQuestDataRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::SyncWeeklyQuestDataRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::SyncCampaignQuestDataRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::GetAllLeaderBoardRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::GetLeaderBoardDetailRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::GetStatusProgressionRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::GetProgressionRewardRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::CheckUnClaimedRewardProgressionsRequest)
