/*
 * Applies the wire JSON macro to the battle result, idle reward and mailbox replies of the paired
 * header.
 */
#include "model/response/BattleResponses.h"

#include "model/save/WireJsonImpl.h"

// Replies live in the ResponseModel namespace and requests in RequestModel, so the qualifier must
// match the header included above.
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::EndBossBattleResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::EndDungeonBattleResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::EndTowerBattleResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ClaimIdleRewardResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ClaimFastRewardResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ClaimSevenDaysLoginResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::MailboxGetResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::MailboxUpdateResponse)
