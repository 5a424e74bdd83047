/*
 * Applies the wire JSON macro to the battle result, idle reward and mailbox requests of the paired
 * header.
 */
#include "model/request/BattleRequests.h"

#include "model/save/WireJsonImpl.h"

// Requests without fields, such as MailboxGetRequest, get a line too, just like those that carry
// data.
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::EndBossBattleRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::EndDungeonBattleRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::EndTowerBattleRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ClaimIdleRewardRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ClaimFastRewardRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ClaimSevenDaysLoginRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::MailboxGetRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::MailboxUpdateRequest)
