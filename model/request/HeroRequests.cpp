/*
 * Applies the wire JSON macro to the hero, equipment, formation, totem and inventory requests, one
 * line for each struct in the paired header.
 */
#include "model/request/HeroRequests.h"

#include "model/save/WireJsonImpl.h"

// The macro comes from WireJsonImpl.h, which is included in this source and not in the request
// header, so code that includes the header does not pull it in from there.
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::LevelUpRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::StarUpgradeRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::BlackSmithRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::EditEquipmentRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ChangeEquipmentRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::LevelUpEquipmentRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ChangeShowHeadgearRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ChangeFormationRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::AddToTotemRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::RemoveFromTotemRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::UnlockTotemSlotRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::UseConsumableItemRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ExpandInventorySlotRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::LibraryClaimRewardRequest)
