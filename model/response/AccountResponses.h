/*
 * Gives each account, profile and time operation a typed reply built on ResponseHead, so code can
 * handle the shared head through the base and the payload through the derived type. Optional
 * records and the user pointer need a presence test before use, while plain numbers, strings and
 * containers can be read directly. The Boost.Describe entries at the end tie the base and the
 * members together for generic code.
 */
#pragma once

#include <boost/describe/class.hpp>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "model/config/Enums.h"
#include "model/response/ResponseHead.h"
#include "model/save/ReplyRecords.h"
#include "model/save/SaveEnums.h"
#include "model/save/User.h"
#include "model/save/VersionConfigData.h"

// The replies of the account, profile and time operations, one per operation, each the response head followed
// by its own fields. A record the reply leaves out stays absent; any other missing key reads as zero, empty
// or false.
namespace Brennic::Server::ResponseModel {

struct UserLoginResponse : ResponseHead {
    std::string token;
    // Null until a user is filled in. Copying the reply copies the pointer, not the user, so a
    // change made through one copy shows in the others.
    std::shared_ptr<SaveModel::User> data;
};

struct SwitchServerResponse : ResponseHead {
    std::shared_ptr<SaveModel::User> data;
    std::string token;
    // Holds no value by default; reading through an empty optional is undefined behaviour, so test
    // it first.
    std::optional<SaveModel::VersionConfigData> apiInfo;
};

struct GetUserSaveResponse : ResponseHead {
    std::shared_ptr<SaveModel::User> data;
};

struct ServerInfoResponse : ResponseHead {
    std::vector<SaveModel::ServerInfo> lstUserInfo;
    int serverLasted = 0;
};

struct LinkAccountResponse : ResponseHead {
    bool isSuccess = false;
};

struct LinkGoogleAccountResponse : ResponseHead {
    bool isSuccess = false;
};

// The eight optional records can be present in different combinations, so test them one by one.
// rewardedAdWatched has no such state: 0 stands for both a missing key and a sent 0.
struct RefreshTimeResponse : ResponseHead {
    std::optional<SaveModel::QuestData> quest;
    std::optional<SaveModel::TowerData> tower;
    std::optional<SaveModel::BountyData> bounty;
    std::optional<SaveModel::DungeonData> dungeon;
    std::optional<SaveModel::FastReward> fastReward;
    std::optional<SaveModel::StoreData> store;
    std::optional<SaveModel::SevenDaysLogin> sevenDaysLogin;
    std::optional<SaveModel::IAPData> iapData;
    int rewardedAdWatched = 0;
};

struct DateTimeNowResponse : ResponseHead {
    // Needs 64 bits; storing it in an int could truncate it.
    std::int64_t now = 0;
};

struct ChangeAvatarResponse : ResponseHead {};

struct ChangeProfileNameResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
    int renameTime = 0;
};

struct CustomizeMainCharacterResponse : ResponseHead {};

struct SetCompletedTutorialResponse : ResponseHead {
    std::vector<SaveModel::TriggerOfferData> listTriggerOffer;
};

struct RedeemGiftCodeResponse : ResponseHead {
    std::map<std::string, int> itemsRewarded;
    std::map<std::string, int> itemsRemain;
    // Text and not a flag, despite its name, so it cannot be tested as a bool.
    std::string invalid;
};

// Naming ResponseHead as the base lets reflecting code reach the inherited fields; without it a
// walk over the bases would find just the fields declared here.
BOOST_DESCRIBE_STRUCT(UserLoginResponse, (ResponseHead), (token, data))
BOOST_DESCRIBE_STRUCT(SwitchServerResponse, (ResponseHead), (data, token, apiInfo))
BOOST_DESCRIBE_STRUCT(GetUserSaveResponse, (ResponseHead), (data))
BOOST_DESCRIBE_STRUCT(ServerInfoResponse, (ResponseHead), (lstUserInfo, serverLasted))
BOOST_DESCRIBE_STRUCT(LinkAccountResponse, (ResponseHead), (isSuccess))
BOOST_DESCRIBE_STRUCT(LinkGoogleAccountResponse, (ResponseHead), (isSuccess))
BOOST_DESCRIBE_STRUCT(RefreshTimeResponse, (ResponseHead),
                      (quest, tower, bounty, dungeon, fastReward, store, sevenDaysLogin, iapData,
                       rewardedAdWatched))
BOOST_DESCRIBE_STRUCT(DateTimeNowResponse, (ResponseHead), (now))
BOOST_DESCRIBE_STRUCT(ChangeAvatarResponse, (ResponseHead), ())
BOOST_DESCRIBE_STRUCT(ChangeProfileNameResponse, (ResponseHead), (itemsRemain, renameTime))
BOOST_DESCRIBE_STRUCT(CustomizeMainCharacterResponse, (ResponseHead), ())
BOOST_DESCRIBE_STRUCT(SetCompletedTutorialResponse, (ResponseHead), (listTriggerOffer))
BOOST_DESCRIBE_STRUCT(RedeemGiftCodeResponse, (ResponseHead), (itemsRewarded, itemsRemain, invalid))

}  // namespace Brennic::Server::ResponseModel
