/*
 * Models the replies to hero, equipment, formation, totem and inventory calls as structs derived
 * from ResponseHead. Larger changes arrive as whole save-model records or lists of cards, smaller
 * ones as maps from a string key to a number. The optional records are stored in place, so their
 * types must be complete here, which the save-model headers provide. The Boost.Describe entries at
 * the end expose both the head and the added fields.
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

// The replies of the hero, equipment, formation, totem and inventory operations, one per operation, each the
// response head followed by its own fields. A record the reply leaves out stays absent; any other missing key
// reads as zero, empty or false.
namespace Brennic::Server::ResponseModel {

struct LevelUpResponse : ResponseHead {
    std::string characterCardId;
    int newLevel = 0;
    // Look keys up with find: operator[] on a missing key inserts a 0, which then looks like a
    // count that was sent.
    std::map<std::string, int> itemsRemain;
    std::optional<SaveModel::TotemData> totem;
    std::map<std::string, int> totemSlotPower;
};

// The widest reply in this group: totem, formation and tower records may each be absent
// independently, while the card list and the maps are merely empty when nothing came.
struct StarUpgradeResponse : ResponseHead {
    std::vector<SaveModel::InventoryCharacterCard> resultCharacterCards;
    std::optional<SaveModel::TotemData> totem;
    std::map<std::string, int> totemSlotPower;
    std::optional<SaveModel::FormationData> formation;
    std::optional<SaveModel::TowerData> tower;
    std::map<std::string, int> itemsRemain;
    std::map<std::string, int> itemsAdded;
    std::map<std::string, int> charactersLevelChanged;
    // Maps a string key to a list of strings. An empty list under a key differs from a missing
    // key, so check for the key before replacing stored data.
    std::map<std::string, std::vector<std::string>> dungeonFormations;
};

struct BlackSmithResponse : ResponseHead {
    // May be absent even when refundItems or isChangeMainEquipment carries something, as nothing
    // in the type links the three.
    std::optional<SaveModel::InventoryEquipmentCard> resultEquipmentCard;
    bool isChangeMainEquipment = false;
    std::map<std::string, int> refundItems;
};

struct EditEquipmentResponse : ResponseHead {
    std::map<std::string, int> equipmentLv;
    std::map<std::string, int> itemRemains;
};

// Adds nothing to the head, so the outcome has to be read from ResponseHead and the caller must
// already know what it asked to change.
struct ChangeEquipmentResponse : ResponseHead {};

struct LevelUpEquipmentResponse : ResponseHead {
    std::string equipmentCardId;
    int level = 0;
    // One item name paired with one count in itemRemain, unlike the maps used by other replies;
    // the two fields have to be read together.
    std::string itemUsed;
    int itemRemain = 0;
};

struct ChangeShowHeadgearResponse : ResponseHead {};

struct ChangeFormationResponse : ResponseHead {};

struct AddToTotemResponse : ResponseHead {
    // A single slot and not the full TotemData that LevelUpResponse carries, so it cannot replace
    // a whole stored totem record.
    std::optional<SaveModel::TotemSlot> totemSlot;
    int newLevel = 0;
};

struct RemoveFromTotemResponse : ResponseHead {
    std::int64_t cooldown = 0;
    int originalLevel = 0;
    std::string characterCardId;
    std::map<std::string, int> dictCombatPowerFollower;
};

struct UnlockTotemSlotResponse : ResponseHead {
    std::string itemUsed;
    int itemRemain = 0;
    // Defaults to false, so a reply without this key reads as not unlocked.
    bool isUnlocked = false;
};

// Cards come as full records in two separate lists, one per card type, while plain items are split
// between items and itemsLost.
struct UseConsumableItemResponse : ResponseHead {
    std::map<std::string, int> items;
    std::vector<SaveModel::InventoryCharacterCard> characterCards;
    std::vector<SaveModel::InventoryEquipmentCard> equipmentCards;
    std::map<std::string, int> itemsLost;
    std::optional<SaveModel::TotemData> totem;
};

struct ExpandInventorySlotResponse : ResponseHead {
    std::map<std::string, int> lostItem;
    int maxSlot = 0;
    int timeBuySlotChar = 0;
};

struct LibraryClaimRewardResponse : ResponseHead {
    std::map<std::string, int> itemsReward;
    std::map<std::string, int> itemsRemain;
};

// ResponseHead is listed as the base in each entry, including those with an empty member list, so
// the inherited fields stay reachable there too. A field added to a struct above must also join
// its list here.
BOOST_DESCRIBE_STRUCT(LevelUpResponse, (ResponseHead),
                      (characterCardId, newLevel, itemsRemain, totem, totemSlotPower))
BOOST_DESCRIBE_STRUCT(StarUpgradeResponse, (ResponseHead),
                      (resultCharacterCards, totem, totemSlotPower, formation, tower, itemsRemain, itemsAdded,
                       charactersLevelChanged, dungeonFormations))
BOOST_DESCRIBE_STRUCT(BlackSmithResponse, (ResponseHead),
                      (resultEquipmentCard, isChangeMainEquipment, refundItems))
BOOST_DESCRIBE_STRUCT(EditEquipmentResponse, (ResponseHead), (equipmentLv, itemRemains))
BOOST_DESCRIBE_STRUCT(ChangeEquipmentResponse, (ResponseHead), ())
BOOST_DESCRIBE_STRUCT(LevelUpEquipmentResponse, (ResponseHead),
                      (equipmentCardId, level, itemUsed, itemRemain))
BOOST_DESCRIBE_STRUCT(ChangeShowHeadgearResponse, (ResponseHead), ())
BOOST_DESCRIBE_STRUCT(ChangeFormationResponse, (ResponseHead), ())
BOOST_DESCRIBE_STRUCT(AddToTotemResponse, (ResponseHead), (totemSlot, newLevel))
BOOST_DESCRIBE_STRUCT(RemoveFromTotemResponse, (ResponseHead),
                      (cooldown, originalLevel, characterCardId, dictCombatPowerFollower))
BOOST_DESCRIBE_STRUCT(UnlockTotemSlotResponse, (ResponseHead), (itemUsed, itemRemain, isUnlocked))
BOOST_DESCRIBE_STRUCT(UseConsumableItemResponse, (ResponseHead),
                      (items, characterCards, equipmentCards, itemsLost, totem))
BOOST_DESCRIBE_STRUCT(ExpandInventorySlotResponse, (ResponseHead), (lostItem, maxSlot, timeBuySlotChar))
BOOST_DESCRIBE_STRUCT(LibraryClaimRewardResponse, (ResponseHead), (itemsReward, itemsRemain))

}  // namespace Brennic::Server::ResponseModel
