/*
 * Applies the wire JSON macro to the player document, the version configuration data, the mailbox,
 * a single mail and the notice record.
 */
#include "model/save/WireJsonImpl.h"

#include "model/save/MailItem.h"
#include "model/save/ReplyRecords.h"
#include "model/save/User.h"
#include "model/save/VersionConfigData.h"

BRENNIC_WIRE_JSON(Brennic::Server::SaveModel::User)
BRENNIC_WIRE_JSON(Brennic::Server::SaveModel::VersionConfigData)
BRENNIC_WIRE_JSON(Brennic::Server::SaveModel::Mailbox)
BRENNIC_WIRE_JSON(Brennic::Server::SaveModel::MailItem)
BRENNIC_WIRE_JSON(Brennic::Server::SaveModel::NoticeObj)
