#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include <boost/describe.hpp>

#include "model/config/Enums.h"
#include "platform/assets/BundleReferences.h"
#include "platform/core/Singleton.h"
#include "platform/math/SlotMap.h"
#include "platform/media/Sprite.h"

namespace Engine {
class World;
}

namespace Brennic::Ui {

// Which picture shows a hero, item, skill or race: four sprite atlases that come with the template
// in a bundle, looked up by id with a few naming rules, and a square icon cut from each hero's card
// art, made once per hero and cached. Every lookup gives a sprite or none; none fails.
//
// The start screen makes one from its bundle template at each of its runs; each new one takes
// `Instance` when it wakes (the cache starts empty) and survives scene loads. Main thread only.
class IconManager final : public Engine::SingletonComponent<IconManager, Engine::SingletonPolicy::TakeOver> {
public:
    // The height of a hero card picture in texture pixels; the icon is cut relative to it.
    static constexpr float OriginalSpriteHeight = 306.0f;

    // Content.
    Engine::SpriteAtlasPtr characterAtlas;     // small hero cards, by hero id
    Engine::SpriteAtlasPtr characterAtlasBig;  // big hero cards, "char_big_" + hero id
    Engine::SpriteAtlasPtr itemAtlas;          // items, currencies, equipment by id, and race icons
    Engine::SpriteAtlasPtr skillAtlas;         // skill icons by skill id

    // Hero id to its square icon, or none; only grows.
    std::unordered_map<std::string, Engine::SpritePtr, Engine::StringKeyHash, std::equal_to<>>
        iconCharactersDic;

    Engine::SpritePtr GetCharacterSmallCard(std::string_view characterId) const;
    Engine::SpritePtr GetCharacterBigCard(std::string_view characterId) const;
    // A square as wide as the card whose top edge lies 50 pixels below the top of a card of the
    // standard height; cut once per id (also a missing card, remembered as none).
    Engine::SpritePtr GetCharacterIcon(std::string_view characterId);
    // The main character's pictures by an equipment id: "Main_" + its first three characters.
    Engine::SpritePtr GetMainCharacterIcon(std::string_view equipmentId);
    Engine::SpritePtr GetMainCharacterSmallCard(std::string_view equipmentId) const;
    Engine::SpritePtr GetMainCharacterBigCard(std::string_view equipmentId) const;
    Engine::SpritePtr GetItemIcon(std::string_view itemId) const;
    // "Race_" + the race's name.
    Engine::SpritePtr GetRaceIcon(Server::Enum::RaceCharacterType race) const;
    // The skill icon; an id with "-" that does not begin with "B" loses its last character (a level
    // suffix) first.
    Engine::SpritePtr GetActiveSkillIcon(std::string_view id) const;

    // Registers the bundle kind "IconManager".
    static void RegisterKinds(Engine::World& world);
};
BOOST_DESCRIBE_STRUCT(IconManager, (), (characterAtlas, characterAtlasBig, itemAtlas, skillAtlas))

}  // namespace Brennic::Ui
