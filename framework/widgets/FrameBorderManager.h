#pragma once

#include <vector>

#include <boost/describe.hpp>

#include "model/config/Enums.h"
#include "platform/core/Singleton.h"
#include "platform/media/Sprite.h"

namespace Engine {
class World;
}

namespace Brennic::Ui {

// The frame, background and tag sprites of every item, equipment and hero cell, by rarity, type and
// race. Content puts the sprites in the arrays at the position of each enumeration value; a lookup
// of a value outside the enumeration (or past the end of its array) gives none, and none fails.
// Made from its template, it takes `Instance` when it wakes, without a check, and survives scene
// loads. Main thread only.
class FrameBorderManager final
    : public Engine::SingletonComponent<FrameBorderManager, Engine::SingletonPolicy::TakeOver> {
public:
    std::vector<Engine::SpritePtr> itemBorderByRarity;           // by RarityItem
    std::vector<Engine::SpritePtr> itemBackgroundByRarity;       // by RarityItem
    std::vector<Engine::SpritePtr> itemTagByConsumableType;      // by ConsumableItemType
    std::vector<Engine::SpritePtr> equipmentBorderByRarity;      // by RarityEquipment
    std::vector<Engine::SpritePtr> equipmentTagBgByRarity;       // by RarityEquipment
    std::vector<Engine::SpritePtr> equipmentBackgroundByRarity;  // by RarityEquipment
    std::vector<Engine::SpritePtr> equipmentTagIconByType;       // by EquipType
    std::vector<Engine::SpritePtr> characterBorderByRarity;      // by RarityCharacter
    std::vector<Engine::SpritePtr> characterBackgroundByRarity;  // by RarityCharacter
    std::vector<Engine::SpritePtr> characterTagBgByRace;         // by RaceCharacterType

    Engine::SpritePtr GetSpriteItemBorder(Server::Enum::RarityItem rarity) const;
    Engine::SpritePtr GetSpriteItemBackground(Server::Enum::RarityItem rarity) const;
    Engine::SpritePtr GetSpriteItemTag(Server::Enum::ConsumableItemType type) const;
    Engine::SpritePtr GetSpriteEquipmentBorder(Server::Enum::RarityEquipment rarity) const;
    Engine::SpritePtr GetSpriteEquipmentTagBg(Server::Enum::RarityEquipment rarity) const;
    Engine::SpritePtr GetSpriteEquipmentBackground(Server::Enum::RarityEquipment rarity) const;
    Engine::SpritePtr GetSpriteEquipmentTagIcon(Server::Enum::EquipType type) const;
    Engine::SpritePtr GetSpriteCharacterBorder(Server::Enum::RarityCharacter rarity) const;
    Engine::SpritePtr GetSpriteCharacterBackground(Server::Enum::RarityCharacter rarity) const;
    Engine::SpritePtr GetSpriteCharacterTagBg(Server::Enum::RaceCharacterType race) const;

    // Registers the bundle kind "FrameBorderManager".
    static void RegisterKinds(Engine::World& world);
};
BOOST_DESCRIBE_STRUCT(FrameBorderManager, (),
                      (itemBorderByRarity, itemBackgroundByRarity, itemTagByConsumableType,
                       equipmentBorderByRarity, equipmentTagBgByRarity, equipmentBackgroundByRarity,
                       equipmentTagIconByType, characterBorderByRarity, characterBackgroundByRarity,
                       characterTagBgByRace))

}  // namespace Brennic::Ui
