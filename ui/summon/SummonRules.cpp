/*
 * Stateless decisions of the summon screens, kept apart from widgets: which price to show, which
 * chest is next, how a card looks, what a tap hit and whether the wish list was edited. The
 * functions read the configuration and player data passed in and change neither. Missing or
 * out-of-range data yields an empty optional or a neutral default instead of an exception, and the
 * price and chest lookups also log it.
 */
#include "ui/summon/SummonRules.h"

#include <algorithm>
#include <boost/describe/enum_from_string.hpp>

#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/Log.h"
#include "platform/text/TextParse.h"
#include "server/rules/FollowerCharacterSort.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui::Gacha::SummonRules {

using Server::Enum::RaceCharacterType;
using Server::Enum::RarityCharacter;

// Returns the first price the player can pay, otherwise the last one read. With 5 of A or 2 of B
// as prices and 3 of A held, A fails, B fails with a count of 0, and B is returned with enough =
// false.
std::optional<Cost> ChooseCost(std::string_view alternatives, const std::map<std::string, int>& items) {
    std::optional<Cost> shown;
    for (const auto& [itemId, amount] : Rpg::Utils::Utilities::ParseStringToDictReward(alternatives)) {
        const auto held = items.find(itemId);
        const int count = held == items.end() ? 0 : held->second;
        shown = Cost{itemId, amount, count >= amount};
        if (shown->enough)
            break;
    }
    // Reached with nothing only when the text gave no entries; an unaffordable price is still a
    // price.
    if (!shown)
        Engine::Log::Error("Gacha: no price can be read from \"" + std::string(alternatives) + "\"");
    return shown;
}

float RateOf(const Server::ConfigModel::StarWeight& row, GachaType type) {
    switch (type) {
        case GachaType::Normal:
            return row.normal;
        case GachaType::Friend:
            return row.friend_;
        case GachaType::TimeLimit:
            return row.timeLimit;
    }
    // A value outside the three enumerators has a rate of 0.
    return 0;
}

std::optional<Chest> CurrentChest(const Server::ConfigAll& config,
                                  const Server::SaveModel::GachaData& gacha) {
    // A negative loopRewardIndex means the player is still on the one-time chests; from 0 on, the
    // repeating list applies.
    if (gacha.loopRewardIndex < 0) {
        const int index = gacha.noneLoopRewardIndex;
        // An index past the end is refused and not wrapped, unlike the repeating list below.
        if (index < 0 || static_cast<size_t>(index) >= config.GachaReward.size()) {
            Engine::Log::Error("Gacha: the player's chest " + std::to_string(index) +
                               " is not in GachaReward (" + std::to_string(config.GachaReward.size()) +
                               " rows)");
            return std::nullopt;
        }
        const auto& row = config.GachaReward[static_cast<size_t>(index)];
        return Chest{row.require, row.item};
    }
    if (config.GachaRewardLoop.empty()) {
        Engine::Log::Error("Gacha: GachaRewardLoop has no rows for the player's chest");
        return std::nullopt;
    }
    // Wraps around the list: index 7 with 5 rows gives row 2. The empty check above also prevents
    // a division by zero here.
    const size_t index = static_cast<size_t>(gacha.loopRewardIndex) % config.GachaRewardLoop.size();
    const auto& row = config.GachaRewardLoop[index];
    return Chest{row.require, row.item};
}

// Indexes the cinematic's cardBorders, so the two must change together.
int CardBorderIndex(RarityCharacter rarity) {
    switch (rarity) {
        case RarityCharacter::Legendary:
            return 2;
        case RarityCharacter::Elite:
            return 1;
        default:
            return 0;
    }
}

RarityCharacter CardEffect(int star, RarityCharacter rarity) {
    // Four stars or more earn the legendary glow whatever the rarity: an Elite at 4 stars glows as
    // Legendary, at 3 stars as Elite.
    return star >= 4 ? RarityCharacter::Legendary : rarity;
}

bool IsShowcased(bool isNew, RarityCharacter rarity) {
    return isNew && rarity == RarityCharacter::Legendary;
}

Engine::Float4 SpriteUv(const Engine::Sprite* sprite) {
    // Scale 1 and offset 0 cover the whole texture, and the size test keeps the divisions below
    // from dividing by zero.
    if (!sprite || !sprite->texture() || sprite->texture()->width <= 0 || sprite->texture()->height <= 0)
        return {1, 1, 0, 0};
    const float width = static_cast<float>(sprite->texture()->width);
    const float height = static_cast<float>(sprite->texture()->height);
    const Engine::UI::Rect& rect = sprite->textureRect();
    // Scale first, then offset, as fractions of the texture: a 256 by 128 rectangle at (512, 0) in
    // a 1024 by 512 texture gives {0.25, 0.25, 0.5, 0}.
    return {rect.width / width, rect.height / height, rect.x / width, rect.y / height};
}

std::optional<size_t> TappedCardIndex(std::string_view hitName, size_t cardsInUse) {
    if (cardsInUse == 1)
        return 0;
    const std::optional<int> index = Engine::Text::ParseInt(hitName);
    // The sign is tested before the cast, and cards beyond those in use are rejected even though
    // their objects exist.
    if (!index || *index < 0 || static_cast<size_t>(*index) >= cardsInUse)
        return std::nullopt;
    return static_cast<size_t>(*index);
}

std::vector<const Server::ConfigModel::FollowerCharacter*> WishListHeroes(const Server::ConfigAll& config) {
    std::vector<const Server::ConfigModel::FollowerCharacter*> heroes;
    for (const auto& row : config.FollowerCharacter) {
        if (row.rarity == RarityCharacter::Common || row.race == RaceCharacterType::Immortal ||
            row.race == RaceCharacterType::Transcended)
            continue;
        // Points into config.FollowerCharacter, so the result is valid only while that list is
        // alive and unchanged.
        heroes.push_back(&row);
    }
    const Game::Inventory::FollowerCharacterSort order;
    // The stable sort keeps heroes that compare equal in configuration order, so the grid does not
    // shuffle between openings.
    std::stable_sort(heroes.begin(), heroes.end(),
                     [&](const auto* x, const auto* y) { return order.Compare(x, y) < 0; });
    return heroes;
}

bool WishListChanged(const std::map<RaceCharacterType, std::vector<std::string>>& saved,
                     const std::map<RaceCharacterType, std::vector<std::string>>& working) {
    // Static, so that listOf can return a reference to it for a race with no list.
    static const std::vector<std::string> none;
    auto listOf = [](const auto& lists, RaceCharacterType race) -> const std::vector<std::string>& {
        const auto found = lists.find(race);
        return found == lists.end() ? none : found->second;
    };
    auto at = [](const std::vector<std::string>& list, size_t i) -> std::string_view {
        return i < list.size() ? std::string_view(list[i]) : std::string_view();
    };
    // An empty slot reads "" on both sides, so a pick in a slot the saved list never had counts.
    auto differs = [&](RaceCharacterType race) {
        const std::vector<std::string>& before = listOf(saved, race);
        const std::vector<std::string>& now = listOf(working, race);
        // Runs to the longer length to catch both added and removed picks: lists of 1 and 3
        // entries are compared at 0, 1 and 2. Order matters, so swapping two heroes counts as a
        // change.
        for (size_t i = 0; i < std::max(before.size(), now.size()); ++i) {
            if (at(before, i) != at(now, i))
                return true;
        }
        return false;
    };
    for (const auto& [race, list] : saved) {
        if (differs(race))
            return true;
    }
    for (const auto& [race, list] : working) {
        // Races in the saved map were compared above, so this pass takes just those found in the
        // working map alone.
        if (!saved.contains(race) && differs(race))
            return true;
    }
    return false;
}

std::optional<Server::Enum::RaceCharacterType> RaceOfName(std::string_view name) {
    Server::Enum::RaceCharacterType race{};
    // The name must match an enumerator exactly. It is copied into a string first because the
    // lookup needs a terminated C string, which a string_view does not promise.
    if (!boost::describe::enum_from_string(std::string(name).c_str(), race))
        return std::nullopt;
    return race;
}

}  // namespace Brennic::Ui::Gacha::SummonRules
