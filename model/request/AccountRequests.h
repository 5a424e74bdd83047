/*
 * Holds the parameters of account, profile and time calls as plain structs without methods or
 * checks. A caller fills in the members, and the Boost.Describe entries at the end of the
 * namespace publish them by name for generic code to walk. Validation of ids and text has to
 * happen elsewhere, since these types accept whatever is assigned.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "model/save/ReplyRecords.h"
#include "model/save/SaveEnums.h"
#include "model/save/User.h"

// The requests of the account, profile and time operations, one per operation. A field the caller leaves
// unset goes out as null (strings, lists, dictionaries and records) or as 0 / false.
namespace Brennic::Server::RequestModel {

struct UserLoginRequest {
    // An optional string keeps unset distinct from empty: assigning "" makes the field engaged, so
    // it no longer counts as left out.
    std::optional<std::string> accountId;
    std::optional<std::string> deviceId;
    std::optional<std::string> accountTp;
    std::optional<std::string> password;
};

struct SwitchServerRequest {
    // A plain int has no unset state, so a request that forgot this field looks the same as one
    // that chose 0.
    int switchServerId = 0;
    std::optional<std::string> versionId;
};

struct GetUserSaveRequest {
    std::optional<std::string> serverId;
};

struct ServerInfoRequest {};

struct LinkAccountRequest {
    std::optional<std::string> deviceId;
    std::optional<std::string> socialId;
    std::optional<std::string> socialTp;
};

struct LinkGoogleAccountRequest {
    std::optional<std::string> serverAuthCode;
};

struct RefreshTimeRequest {};

struct DateTimeNowRequest {};

struct ChangeAvatarRequest {
    std::optional<std::string> avatarId;
};

struct ChangeProfileNameRequest {
    std::optional<std::string> profileName;
};

// The eleven optional strings can be left unset independently of one another, while sexIndex
// carries 0 unless the caller assigns it.
struct CustomizeMainCharacterRequest {
    std::optional<std::string> faceId;
    std::optional<std::string> hairId;
    std::optional<std::string> eyeColorId;
    std::optional<std::string> hairColorId;
    std::optional<std::string> skinColorId;
    std::optional<std::string> tattooId;
    std::optional<std::string> tattooColorId;
    std::optional<std::string> weaponInventoryId;
    std::optional<std::string> armorInventoryId;
    std::optional<std::string> headGearInventoryId;
    std::optional<std::string> nickName;
    int sexIndex = 0;
};

struct SetCompletedTutorialRequest {
    int part = 0;
    std::optional<std::string> feature;
};

struct RedeemGiftCodeRequest {
    std::optional<std::string> giftCode;
};

// The second argument lists base classes, empty for these requests, and the third lists members. A
// member left out still compiles but stays invisible to code that reads the descriptors, so a new
// field must be added in both places.
BOOST_DESCRIBE_STRUCT(UserLoginRequest, (), (accountId, deviceId, accountTp, password))
BOOST_DESCRIBE_STRUCT(SwitchServerRequest, (), (switchServerId, versionId))
BOOST_DESCRIBE_STRUCT(GetUserSaveRequest, (), (serverId))
BOOST_DESCRIBE_STRUCT(ServerInfoRequest, (), ())
BOOST_DESCRIBE_STRUCT(LinkAccountRequest, (), (deviceId, socialId, socialTp))
BOOST_DESCRIBE_STRUCT(LinkGoogleAccountRequest, (), (serverAuthCode))
BOOST_DESCRIBE_STRUCT(RefreshTimeRequest, (), ())
BOOST_DESCRIBE_STRUCT(DateTimeNowRequest, (), ())
BOOST_DESCRIBE_STRUCT(ChangeAvatarRequest, (), (avatarId))
BOOST_DESCRIBE_STRUCT(ChangeProfileNameRequest, (), (profileName))
BOOST_DESCRIBE_STRUCT(CustomizeMainCharacterRequest, (),
                      (faceId, hairId, eyeColorId, hairColorId, skinColorId, tattooId, tattooColorId,
                       weaponInventoryId, armorInventoryId, headGearInventoryId, nickName, sexIndex))
BOOST_DESCRIBE_STRUCT(SetCompletedTutorialRequest, (), (part, feature))
BOOST_DESCRIBE_STRUCT(RedeemGiftCodeRequest, (), (giftCode))

}  // namespace Brennic::Server::RequestModel
