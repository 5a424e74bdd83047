#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/config/Enums.h"
#include "platform/media/Material.h"
#include "platform/media/Sprite.h"
#include "ui/summon/GachaScene.h"

namespace Brennic::Server {
class ConfigAll;
namespace ConfigModel {
struct FollowerCharacter;
struct StarWeight;
}  // namespace ConfigModel
namespace SaveModel {
struct GachaData;
struct InventoryCharacterCard;
struct BountyData;
}  // namespace SaveModel
}  // namespace Brennic::Server

// The summoning screens' rules on the configuration and the player document, as plain functions:
// which price a summon button shows, the star rates, the current chest, the reveal cards' border,
// effect, new mark and sprite rectangle, the tapped card, and the wish list's heroes and changes.
// Bad rows are logged and skipped, never thrown.
namespace Brennic::Ui::Gacha::SummonRules {

using GachaType = GachaScene::GachaType;

// The price a summon button shows.
struct Cost {
    std::string itemId;
    int amount = 0;
    // The player holds at least `amount` of `itemId`.
    bool enough = false;
};

// The first alternative of `alternatives` ("CUR12-1;CUR2-300") that `items` covers (an item it
// lacks counts 0), else the last one; none when no alternative can be read (logged).
std::optional<Cost> ChooseCost(std::string_view alternatives, const std::map<std::string, int>& items);

// The chance of a star row for a summon type.
float RateOf(const Server::ConfigModel::StarWeight& row, GachaType type);

// The chest the player fills now: the fixed sequence's row while `loopRewardIndex` is negative,
// else the loop's row (its index taken modulo the loop's length). None, logged, when the player
// document names a row the fixed sequence lacks or a table is empty.
struct Chest {
    int require = 0;
    std::string item;
};
std::optional<Chest> CurrentChest(const Server::ConfigAll& config, const Server::SaveModel::GachaData& gacha);

// The reveal card's border texture index by the hero's rarity: Common 0, Elite 1, Legendary 2.
int CardBorderIndex(Server::Enum::RarityCharacter rarity);
// The rarity of the card's glow: Legendary from four stars on, else the hero's own.
Server::Enum::RarityCharacter CardEffect(int star, Server::Enum::RarityCharacter rarity);
// A card earns the showcase when its hero is new to the library and Legendary.
bool IsShowcased(bool isNew, Server::Enum::RarityCharacter rarity);
// (width, height, x, y) of the sprite's rectangle as fractions of its texture; (1, 1, 0, 0) for no
// sprite or a texture without a size.
Engine::Float4 SpriteUv(const Engine::Sprite* sprite);
// The card a tap hit: 0 for a single card, else the hit object's name read as an index below
// `cardsInUse`; none for a name that is not such an index.
std::optional<size_t> TappedCardIndex(std::string_view hitName, size_t cardsInUse);

// The heroes the wish list offers: the hero table without Common heroes and without the Immortal
// and Transcended races, higher rarity first, then by hero id.
std::vector<const Server::ConfigModel::FollowerCharacter*> WishListHeroes(const Server::ConfigAll& config);
// The wish list's change test: an id of a saved list that differs from the working copy's at the
// same position (positions and races only in the working copy are not compared).
bool WishListChanged(const std::map<Server::Enum::RaceCharacterType, std::vector<std::string>>& saved,
                     const std::map<Server::Enum::RaceCharacterType, std::vector<std::string>>& working);

// The race a filter names by its enumeration name ("Human" ... "Transcended"); none for "All" and
// any other text.
std::optional<Server::Enum::RaceCharacterType> RaceOfName(std::string_view name);

}  // namespace Brennic::Ui::Gacha::SummonRules
