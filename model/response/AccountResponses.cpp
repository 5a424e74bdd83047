/*
 * Applies the wire JSON macro to the account, profile and time replies, one line for each struct
 * in the paired header.
 */
#include "model/response/AccountResponses.h"

#include "model/save/WireJsonImpl.h"

// Replies that add no fields to the head, such as ChangeAvatarResponse, are listed as well, since
// they are types of their own and ResponseHead's handling does not name them.
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::UserLoginResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SwitchServerResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::GetUserSaveResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ServerInfoResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::LinkAccountResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::LinkGoogleAccountResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::RefreshTimeResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::DateTimeNowResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ChangeAvatarResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::ChangeProfileNameResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::CustomizeMainCharacterResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::SetCompletedTutorialResponse)
BRENNIC_WIRE_JSON(Brennic::Server::ResponseModel::RedeemGiftCodeResponse)
