#include "model/response/QuestResponses.h"

#include "model/save/WireJsonImpl.h"

BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SyncDailyQuestDataResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SyncWeeklyQuestDataResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SyncCampaignQuestDataResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetAllLeaderBoardResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetLeaderBoardDetailResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetStatusProgressionResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetProgressionRewardResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::CheckUnClaimedRewardProgressionsResponse)
