/*
 * Finds a sprite by using an enumeration value as the index into an authored array. The getters
 * differ only in the array and enumeration they hand to `At`, which holds all the checks. A
 * further kind of sprite therefore needs an array, a getter and an entry in the described members.
 */
#include "framework/widgets/FrameBorderManager.h"

#include <boost/describe/enum_to_string.hpp>

#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/World.h"

namespace Brennic::Ui {

namespace {

// The sprite at `value` when it names a member of its enumeration and the array reaches it.
template <class E>
Engine::SpritePtr At(const std::vector<Engine::SpritePtr>& sprites, E value) {
    // With a null default, enum_to_string returns null for a value that no described enumerator
    // has, so gaps inside the enumeration are refused as well. The enumeration must be described
    // with Boost.Describe for this to compile.
    if (!boost::describe::enum_to_string(value, nullptr))
        return nullptr;
    // A negative value becomes a huge index here, so the one comparison below covers both ends of
    // the array.
    const auto index = static_cast<size_t>(static_cast<int>(value));
    // The raw value is the position: with three sprites, value 2 gives the last one and value 3
    // gives null.
    return index < sprites.size() ? sprites[index] : nullptr;
}

}  // namespace

void FrameBorderManager::RegisterKinds(Engine::World& world) {
    world.Get<Engine::BundleComponentTypes>().Register<FrameBorderManager>("FrameBorderManager");
}

// Null is an ordinary answer from this getter and those below, so callers must be ready for it.
Engine::SpritePtr FrameBorderManager::GetSpriteItemBorder(Server::Enum::RarityItem rarity) const {
    return At(itemBorderByRarity, rarity);
}
Engine::SpritePtr FrameBorderManager::GetSpriteItemBackground(Server::Enum::RarityItem rarity) const {
    return At(itemBackgroundByRarity, rarity);
}
Engine::SpritePtr FrameBorderManager::GetSpriteItemTag(Server::Enum::ConsumableItemType type) const {
    return At(itemTagByConsumableType, type);
}
Engine::SpritePtr FrameBorderManager::GetSpriteEquipmentBorder(Server::Enum::RarityEquipment rarity) const {
    return At(equipmentBorderByRarity, rarity);
}
Engine::SpritePtr FrameBorderManager::GetSpriteEquipmentTagBg(Server::Enum::RarityEquipment rarity) const {
    return At(equipmentTagBgByRarity, rarity);
}
Engine::SpritePtr FrameBorderManager::GetSpriteEquipmentBackground(
    Server::Enum::RarityEquipment rarity) const {
    return At(equipmentBackgroundByRarity, rarity);
}
Engine::SpritePtr FrameBorderManager::GetSpriteEquipmentTagIcon(Server::Enum::EquipType type) const {
    return At(equipmentTagIconByType, type);
}
Engine::SpritePtr FrameBorderManager::GetSpriteCharacterBorder(Server::Enum::RarityCharacter rarity) const {
    return At(characterBorderByRarity, rarity);
}
Engine::SpritePtr FrameBorderManager::GetSpriteCharacterBackground(
    Server::Enum::RarityCharacter rarity) const {
    return At(characterBackgroundByRarity, rarity);
}
Engine::SpritePtr FrameBorderManager::GetSpriteCharacterTagBg(Server::Enum::RaceCharacterType race) const {
    return At(characterTagBgByRace, race);
}

}  // namespace Brennic::Ui
