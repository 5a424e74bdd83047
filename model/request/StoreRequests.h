/*
 * Groups the arguments of summoning, bounty, store, purchase, ad and battle-pass calls into
 * structs that a caller fills field by field. Boost.Describe entries at the end make those fields
 * visible by name to generic code. The types do no range or ownership checks on ids, counts or
 * indexes.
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

// The requests of the summoning, bounty, store, purchase, ad and battle-pass operations, one per operation. A
// field the caller leaves unset goes out as null (strings, lists, dictionaries and records) or as 0 / false.
namespace Brennic::Server::RequestModel {

struct GachaRequest {
    // Starts at 0, not 1, so a caller who wants a single draw has to assign it.
    int quantity = 0;
    int gachaTypeId = 0;
};

struct ClaimGachaRewardRequest {};

struct UpdateGachaWishListRequest {
    // Three states stay distinct: no map at all, a map without a given key, and a key whose list
    // is empty.
    std::optional<std::map<Enum::RaceCharacterType, std::vector<std::string>>> wishListConfig;
};

struct ResetFollowerRequest {
    std::optional<std::string> characterCardId;
};

struct RetireFollowerRequest {
    std::optional<std::vector<std::string>> characterCardIds;
    // Travels with the id list and is false unless assigned, so a caller who wants it on must set
    // it in this request as well.
    bool enableAutoRetire = false;
};

struct SetAutoRetireRequest {
    bool enable = false;
};

struct StartBountyQuestRequest {
    int bountyQuestId = 0;
    std::optional<std::vector<std::string>> characterCardIds;
};

struct ClaimBountyQuestRequest {
    int bountyQuestId = 0;
};

struct RefreshBountyRequest {};

struct StorePurchaseRequest {
    int shopIndex = 0;
    int slotId = 0;
};

struct StoreRefreshRequest {
    int shopIndex = 0;
};

struct PurchaseConsumableIapRequest {
    std::optional<std::string> receipt;
    std::optional<std::string> configId;
    bool isSendToMail = false;
};

struct ClaimRewardedAdRequest {};

struct ClaimBattlePassRequest {};

// The descriptors hold the member names as text, so renaming a field also changes the name that
// reflecting code sees.
BOOST_DESCRIBE_STRUCT(GachaRequest, (), (quantity, gachaTypeId))
BOOST_DESCRIBE_STRUCT(ClaimGachaRewardRequest, (), ())
BOOST_DESCRIBE_STRUCT(UpdateGachaWishListRequest, (), (wishListConfig))
BOOST_DESCRIBE_STRUCT(ResetFollowerRequest, (), (characterCardId))
BOOST_DESCRIBE_STRUCT(RetireFollowerRequest, (), (characterCardIds, enableAutoRetire))
BOOST_DESCRIBE_STRUCT(SetAutoRetireRequest, (), (enable))
BOOST_DESCRIBE_STRUCT(StartBountyQuestRequest, (), (bountyQuestId, characterCardIds))
BOOST_DESCRIBE_STRUCT(ClaimBountyQuestRequest, (), (bountyQuestId))
BOOST_DESCRIBE_STRUCT(RefreshBountyRequest, (), ())
BOOST_DESCRIBE_STRUCT(StorePurchaseRequest, (), (shopIndex, slotId))
BOOST_DESCRIBE_STRUCT(StoreRefreshRequest, (), (shopIndex))
BOOST_DESCRIBE_STRUCT(PurchaseConsumableIapRequest, (), (receipt, configId, isSendToMail))
BOOST_DESCRIBE_STRUCT(ClaimRewardedAdRequest, (), ())
BOOST_DESCRIBE_STRUCT(ClaimBattlePassRequest, (), ())

}  // namespace Brennic::Server::RequestModel
