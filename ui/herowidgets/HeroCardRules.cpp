/*
 * Gathers the hero cards tied up in bounty quests and puts a player's hero cards in display order.
 * Both functions only read their arguments and return new vectors of copies.
 */
#include "ui/herowidgets/HeroCardRules.h"

#include <algorithm>

#include "model/config/ConfigAll.h"
#include "platform/core/Log.h"
#include "server/rules/InventoryCharacterCardSort.h"

namespace Brennic::Ui::InGame::HeroCardRules {

// Joins the quests' lists as they stand; a card id listed by two quests comes out twice.
std::vector<std::string> HeroesOnBounty(const Server::SaveModel::BountyData& bounty) {
    std::vector<std::string> out;
    for (const auto& [key, quest] : bounty.quests)
        out.insert(out.end(), quest.characterCardIds.begin(), quest.characterCardIds.end());
    return out;
}

std::vector<Server::SaveModel::InventoryCharacterCard> SortedCards(
    const Server::ConfigAll& config,
    const std::map<std::string, Server::SaveModel::InventoryCharacterCard>& cards, std::string_view who) {
    using Card = Server::SaveModel::InventoryCharacterCard;
    // Cards are split before sorting, so the comparer meets only heroes that have a row in the
    // table.
    std::vector<Card> known;
    std::vector<Card> unknown;
    for (const auto& [genId, card] : cards) {
        if (config.FollowerCharacterRef.Contains(card.characterId)) {
            known.push_back(card);
        } else {
            Engine::Log::Warning(std::string(who) + ": the hero card \"" + genId + "\" names the hero \"" +
                                 card.characterId + "\", which the hero table lacks");
            unknown.push_back(card);
        }
    }
    const Game::Inventory::InventoryCharacterCardSort sort(config);
    // Stable, so cards that compare equal keep the map's order by card id.
    std::stable_sort(known.begin(), known.end(),
                     [&sort](const Card& a, const Card& b) { return sort.Compare(&a, &b) < 0; });
    known.insert(known.end(), unknown.begin(), unknown.end());
    return known;
}

}  // namespace Brennic::Ui::InGame::HeroCardRules
