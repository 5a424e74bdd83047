/*
 * Applies the wire JSON macro to the replies declared in the matching header, from summoning to
 * the battle pass.
 */
#include "model/response/StoreResponses.h"

#include "model/save/WireJsonImpl.h"

// The names are fully qualified because these lines stand at global scope, outside the replies'
// namespace. A further reply follows the same two steps: describe its fields in the header, then
// name the type here.
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GachaResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ClaimGachaRewardResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::UpdateGachaWishListResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ResetFollowerResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::RetireFollowerResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SetAutoRetireResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::StartBountyQuestResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ClaimBountyQuestResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::RefreshBountyResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::StorePurchaseResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::StoreRefreshResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::PurchaseConsumableIapResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ClaimRewardedAdResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ClaimBattlePassResponse)
