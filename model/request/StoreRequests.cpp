/*
 * Applies the wire JSON macro to the summoning, bounty, store, purchase, ad and battle-pass
 * requests, one line for each struct in the paired header.
 */
#include "model/request/StoreRequests.h"

#include "model/save/WireJsonImpl.h"

// Each line stands alone and names one type, so a struct can be added or removed without touching
// its neighbours, provided the header changes with it.
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::GachaRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ClaimGachaRewardRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::UpdateGachaWishListRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ResetFollowerRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::RetireFollowerRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::SetAutoRetireRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::StartBountyQuestRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ClaimBountyQuestRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::RefreshBountyRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::StorePurchaseRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::StoreRefreshRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::PurchaseConsumableIapRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ClaimRewardedAdRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ClaimBattlePassRequest)
