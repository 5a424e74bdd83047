/*
 * Carries the arguments of hero, equipment, formation, totem and inventory calls in method-free
 * structs. Their members are filled directly and then reached by name through the Boost.Describe
 * entries below, so a field's declaration and its entry have to change together.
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

// The requests of the hero, equipment, formation, totem and inventory operations, one per operation. A field
// the caller leaves unset goes out as null (strings, lists, dictionaries and records) or as 0 / false.
namespace Brennic::Server::RequestModel {

struct LevelUpRequest {
    std::optional<std::string> characterCardId;
    int levelAmount = 0;
};

struct StarUpgradeRequest {
    // The outer list holds groups of ids: {{"a","b"},{"c"}} is two groups, the first with two ids
    // and the second with one. Flattening it would lose the grouping.
    std::optional<std::vector<std::vector<std::string>>> listUpgradeIds;
};

struct BlackSmithRequest {
    std::optional<std::vector<std::string>> materialsEquipmentCardIds;
};

struct EditEquipmentRequest {
    std::optional<std::string> changeId;
    // The empty braces set the enum to its underlying value 0, whether or not an enumerator has
    // that value; without them it would start indeterminate.
    Enum::EquipType type{};
    // A map holds one number per key, so writing the same key twice replaces the first number and
    // does not add to it.
    std::optional<std::map<std::string, int>> lvlUpDetail;
};

struct ChangeEquipmentRequest {
    std::optional<std::string> id;
    Enum::EquipType type{};
};

struct LevelUpEquipmentRequest {
    std::optional<std::string> equipmentCardId;
};

struct ChangeShowHeadgearRequest {
    bool isShow = false;
};

struct ChangeFormationRequest {
    // The vector keeps the caller's order and permits duplicates; nothing here limits its length.
    std::optional<std::vector<std::string>> formation;
    std::optional<std::string> formationId;
};

struct AddToTotemRequest {
    std::optional<std::string> characterCardId;
    int slotIndex = 0;
};

struct RemoveFromTotemRequest {
    int slotIndex = 0;
};

// Empty, unlike the two totem requests above, which name a slot: the caller has no way to choose a
// slot through this type.
struct UnlockTotemSlotRequest {};

struct UseConsumableItemRequest {
    std::optional<std::string> itemId;
    int quantity = 0;
};

struct ExpandInventorySlotRequest {
    int slotExpand = 0;
    std::optional<std::string> inventoryType;
};

struct LibraryClaimRewardRequest {
    std::optional<std::string> characterId;
};

// These entries must stay in the same namespace as the structs, because Boost.Describe finds
// descriptors by argument-dependent lookup.
BOOST_DESCRIBE_STRUCT(LevelUpRequest, (), (characterCardId, levelAmount))
BOOST_DESCRIBE_STRUCT(StarUpgradeRequest, (), (listUpgradeIds))
BOOST_DESCRIBE_STRUCT(BlackSmithRequest, (), (materialsEquipmentCardIds))
BOOST_DESCRIBE_STRUCT(EditEquipmentRequest, (), (changeId, type, lvlUpDetail))
BOOST_DESCRIBE_STRUCT(ChangeEquipmentRequest, (), (id, type))
BOOST_DESCRIBE_STRUCT(LevelUpEquipmentRequest, (), (equipmentCardId))
BOOST_DESCRIBE_STRUCT(ChangeShowHeadgearRequest, (), (isShow))
BOOST_DESCRIBE_STRUCT(ChangeFormationRequest, (), (formation, formationId))
BOOST_DESCRIBE_STRUCT(AddToTotemRequest, (), (characterCardId, slotIndex))
BOOST_DESCRIBE_STRUCT(RemoveFromTotemRequest, (), (slotIndex))
BOOST_DESCRIBE_STRUCT(UnlockTotemSlotRequest, (), ())
BOOST_DESCRIBE_STRUCT(UseConsumableItemRequest, (), (itemId, quantity))
BOOST_DESCRIBE_STRUCT(ExpandInventorySlotRequest, (), (slotExpand, inventoryType))
BOOST_DESCRIBE_STRUCT(LibraryClaimRewardRequest, (), (characterId))

}  // namespace Brennic::Server::RequestModel
