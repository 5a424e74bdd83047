/*
 * Builds an atlas name from each id and asks one of four atlases for that sprite. The lookups
 * share one helper that accepts an unset atlas, so missing content gives no sprite instead of a
 * crash. The main-character variants first turn an equipment id into a character id, then search
 * the same atlases as ordinary heroes. Only the square icon keeps state: it is cut from the small
 * card and stored in a map.
 */
#include "framework/icons/IconManager.h"

#include <boost/describe/enum_to_string.hpp>

#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/World.h"

namespace Brennic::Ui {

namespace {

Engine::SpritePtr Find(const Engine::SpriteAtlasPtr& atlas, std::string_view name) {
    return atlas ? atlas->GetSprite(name) : nullptr;
}

std::string MainCharacterId(std::string_view equipmentId) {
    // An id shorter than three characters is used whole: "A01_7" gives "Main_A01", "A" gives
    // "Main_A".
    return "Main_" + std::string(equipmentId.substr(0, 3));
}

}  // namespace

void IconManager::RegisterKinds(Engine::World& world) {
    world.Get<Engine::BundleComponentTypes>().Register<IconManager>("IconManager");
}

Engine::SpritePtr IconManager::GetCharacterSmallCard(std::string_view characterId) const {
    return Find(characterAtlas, characterId);
}

Engine::SpritePtr IconManager::GetCharacterBigCard(std::string_view characterId) const {
    return Find(characterAtlasBig, "char_big_" + std::string(characterId));
}

Engine::SpritePtr IconManager::GetCharacterIcon(std::string_view characterId) {
    if (characterId.empty())
        return nullptr;
    if (auto it = iconCharactersDic.find(characterId); it != iconCharactersDic.end())
        return it->second;
    Engine::SpritePtr icon;
    if (Engine::SpritePtr card = Find(characterAtlas, characterId)) {
        const Engine::UI::Rect& r = card->textureRect();
        // With y = 0, width 200 and height 306, y becomes 306 - 200 - 50 + 0 = 56, so the top edge
        // is 256. A 300 high card gives 300 - 200 - 50 + 6 = 56 as well: the last term makes up
        // for the missing height.
        const Engine::UI::Rect square(
            r.x, (r.y + r.height) - r.width - 50 + (OriginalSpriteHeight - r.height), r.width, r.width);
        icon = std::make_shared<const Engine::Sprite>(card->name(), card->texture(), square,
                                                      Engine::Vector2(0.5f, 0.5f));
    }
    // An empty result is stored too, so characterAtlas must be set before the first request for an
    // id.
    iconCharactersDic.emplace(std::string(characterId), icon);
    return icon;
}

Engine::SpritePtr IconManager::GetMainCharacterIcon(std::string_view equipmentId) {
    return GetCharacterIcon(MainCharacterId(equipmentId));
}

Engine::SpritePtr IconManager::GetMainCharacterSmallCard(std::string_view equipmentId) const {
    return Find(characterAtlas, MainCharacterId(equipmentId));
}

Engine::SpritePtr IconManager::GetMainCharacterBigCard(std::string_view equipmentId) const {
    return GetCharacterBigCard(MainCharacterId(equipmentId));
}

Engine::SpritePtr IconManager::GetItemIcon(std::string_view itemId) const {
    return Find(itemAtlas, itemId);
}

Engine::SpritePtr IconManager::GetRaceIcon(Server::Enum::RaceCharacterType race) const {
    // The null fallback marks a value that has no described enumerator.
    const char* name = boost::describe::enum_to_string(race, nullptr);
    return name ? Find(itemAtlas, std::string("Race_") + name) : nullptr;
}

Engine::SpritePtr IconManager::GetActiveSkillIcon(std::string_view id) const {
    if (id.empty())
        return nullptr;
    // "A12-3" is looked up as "A12-", while "B12-3" stays whole. Only the view shrinks, not the
    // caller's string.
    if (id.find('-') != std::string_view::npos && !id.starts_with('B'))
        id.remove_suffix(1);
    return Find(skillAtlas, id);
}

}  // namespace Brennic::Ui
