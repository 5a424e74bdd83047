/*
 * Applies the wire JSON macro to the account, profile and time requests, with one line for each
 * struct that the paired header declares.
 */
#include "model/request/AccountRequests.h"

#include "model/save/WireJsonImpl.h"

// The names are fully qualified because these lines sit at global scope. They follow the header's
// order, so a struct without a line here is easy to spot.
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::UserLoginRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::SwitchServerRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::GetUserSaveRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ServerInfoRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::LinkAccountRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::LinkGoogleAccountRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::RefreshTimeRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::DateTimeNowRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ChangeAvatarRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::ChangeProfileNameRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::CustomizeMainCharacterRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::SetCompletedTutorialRequest)
BRENNIC_WIRE_JSON(Brennic::Server::RequestModel::RedeemGiftCodeRequest)
