/*
 * Applies the wire JSON macro to the hero, equipment, formation, totem and inventory replies, one
 * line for each struct in the paired header.
 */
#include "model/response/HeroResponses.h"

#include "model/save/WireJsonImpl.h"

// The order matches the header and also the matching request source, so a request and its reply
// sit at the same position in their lists, which helps when adding an operation.
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::LevelUpResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::StarUpgradeResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::BlackSmithResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::EditEquipmentResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ChangeEquipmentResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::LevelUpEquipmentResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ChangeShowHeadgearResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ChangeFormationResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::AddToTotemResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::RemoveFromTotemResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::UnlockTotemSlotResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::UseConsumableItemResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ExpandInventorySlotResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::LibraryClaimRewardResponse)
