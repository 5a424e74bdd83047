/*
 * Plain data for the replies that change heroes, bounties, purchases and passes. Each struct
 * inherits the shared head, whose errorMessage tells whether the operation failed, and adds its
 * own fields with defaults equal to what a missing key reads as. The descriptions at the end list
 * those fields for Boost.Describe, and the matching source file applies the wire JSON macro to
 * each struct.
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

// The replies of the summoning, bounty, store, purchase, ad and battle-pass operations, one per operation,
// each the response head followed by its own fields. A record the reply leaves out stays absent; any other
// missing key reads as zero, empty or false.
namespace Brennic::Server::ResponseModel {

struct GachaResponse : ResponseHead {
    // A list here, while InventoryData keeps its cards in a map; genId is the card id to merge by.
    std::vector<SaveModel::InventoryCharacterCard> characterCards;
    std::map<std::string, int> items;
    int gachaTimeCount = 0;
    // Absence has two levels: no record at all, or a TotemData whose own lists are absent. Test
    // both before reading a list, since an empty list is a value too.
    std::optional<SaveModel::TotemData> totem;
    std::map<std::string, int> itemGet;
    std::vector<SaveModel::InventoryCharacterCard> characterCardRetire;
};

// The three counters share their names with fields of GachaData. As plain ints they cannot tell a
// missing key from a real 0.
struct ClaimGachaRewardResponse : ResponseHead {
    std::map<std::string, int> items;
    int loopRewardIndex = 0;
    int noneLoopRewardIndex = 0;
    int gachaTimeCount = 0;
};

// The head says everything: the outcome and perhaps a notice.
struct UpdateGachaWishListResponse : ResponseHead {};

struct ResetFollowerResponse : ResponseHead {
    std::map<std::string, int> itemsGet;
    std::map<std::string, int> itemsLost;
    std::map<std::string, int> totemSlotPower;
    std::optional<SaveModel::TotemData> totem;
};

// Totem, formation and tower are absent independently of one another, so the presence of one says
// nothing about the others.
struct RetireFollowerResponse : ResponseHead {
    std::map<std::string, int> itemsGet;
    std::optional<SaveModel::TotemData> totem;
    std::map<std::string, int> totemSlotPower;
    std::optional<SaveModel::FormationData> formation;
    std::optional<SaveModel::TowerData> tower;
    // False also when the key is missing, so false alone does not prove that the server sent it.
    bool enableAutoRetire = false;
    std::map<std::string, int> charactersLevelChanged;
    // Same shape as DungeonData::formations. An omitted key and an empty dictionary both end as an
    // empty map.
    std::map<std::string, std::vector<std::string>> dungeonFormations;
};

struct SetAutoRetireResponse : ResponseHead {
    bool enable = false;
};

struct StartBountyQuestResponse : ResponseHead {
    // Optional so that a reply without a quest is not taken for a quest with id 0 and no heroes.
    std::optional<SaveModel::BountyQuest> bountyQuest;
};

struct ClaimBountyQuestResponse : ResponseHead {
    bool bonusActive = false;
    std::string rewardId;
    int itemCount = 0;
    std::optional<SaveModel::BountyData> bounty;
    // An int like the keys of BountyData::quests; 0 also stands for a missing key.
    int questId = 0;
};

struct RefreshBountyResponse : ResponseHead {
    std::optional<SaveModel::BountyData> bounty;
    std::string itemUsed;
    int itemRemain = 0;
};

struct StorePurchaseResponse : ResponseHead {
    std::map<std::string, int> itemsPurchased;
    std::map<std::string, int> itemsRemain;
    int shopIndex = 0;
    int slotId = 0;
};

struct StoreRefreshResponse : ResponseHead {
    int shopIndex = 0;
    // Same shape as Shop::purchasedData. JSON object keys are strings, so the int keys travel as
    // text.
    std::map<int, int> shopPurchasedData;
    std::map<std::string, int> itemsRemain;
    int resetIndex = 0;
};

struct PurchaseConsumableIapResponse : ResponseHead {
    std::map<std::string, int> reward;
    // An absent record differs from a default one, whose empty lists and zero times would look
    // like real values.
    std::optional<SaveModel::IAPData> iapData;
    // Absent when the reply leaves them out: nothing is written for them.
    std::optional<int> maxSlotChar;
    std::optional<int> currentLevelVip;
    std::optional<SaveModel::BountyData> bountyData;
};

struct ClaimRewardedAdResponse : ResponseHead {
    std::map<std::string, int> itemsRemain;
};

struct ClaimBattlePassResponse : ResponseHead {
    std::map<std::string, int> reward;
    int normalClaimed = 0;
    int premiumClaimed = 0;
};

// Boost.Describe sees only the members listed here, so a new field must be added to its struct's
// list as well. The names double as the wire keys, so renaming a field changes the format.
BOOST_DESCRIBE_STRUCT(GachaResponse, (ResponseHead),
                      (characterCards, items, gachaTimeCount, totem, itemGet, characterCardRetire))
BOOST_DESCRIBE_STRUCT(ClaimGachaRewardResponse, (ResponseHead),
                      (items, loopRewardIndex, noneLoopRewardIndex, gachaTimeCount))
BOOST_DESCRIBE_STRUCT(UpdateGachaWishListResponse, (ResponseHead), ())
BOOST_DESCRIBE_STRUCT(ResetFollowerResponse, (ResponseHead), (itemsGet, itemsLost, totemSlotPower, totem))
BOOST_DESCRIBE_STRUCT(RetireFollowerResponse, (ResponseHead),
                      (itemsGet, totem, totemSlotPower, formation, tower, enableAutoRetire,
                       charactersLevelChanged, dungeonFormations))
BOOST_DESCRIBE_STRUCT(SetAutoRetireResponse, (ResponseHead), (enable))
BOOST_DESCRIBE_STRUCT(StartBountyQuestResponse, (ResponseHead), (bountyQuest))
BOOST_DESCRIBE_STRUCT(ClaimBountyQuestResponse, (ResponseHead),
                      (bonusActive, rewardId, itemCount, bounty, questId))
BOOST_DESCRIBE_STRUCT(RefreshBountyResponse, (ResponseHead), (bounty, itemUsed, itemRemain))
BOOST_DESCRIBE_STRUCT(StorePurchaseResponse, (ResponseHead), (itemsPurchased, itemsRemain, shopIndex, slotId))
BOOST_DESCRIBE_STRUCT(StoreRefreshResponse, (ResponseHead),
                      (shopIndex, shopPurchasedData, itemsRemain, resetIndex))
BOOST_DESCRIBE_STRUCT(PurchaseConsumableIapResponse, (ResponseHead),
                      (reward, iapData, maxSlotChar, currentLevelVip, bountyData))
BOOST_DESCRIBE_STRUCT(ClaimRewardedAdResponse, (ResponseHead), (itemsRemain))
BOOST_DESCRIBE_STRUCT(ClaimBattlePassResponse, (ResponseHead), (reward, normalClaimed, premiumClaimed))

}  // namespace Brennic::Server::ResponseModel
