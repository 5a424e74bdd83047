/*
 * Collects pointers to the cards held in the user's dictionary; the loop must bind by reference,
 * because the address of a copy would dangle.
 */
#include "server/rules/InventoryManager.h"

#include "model/save/User.h"

namespace Brennic::Game::Inventory {

std::vector<const Server::SaveModel::InventoryCharacterCard*> InventoryManager::GetAllCharacterCards(
    const Server::SaveModel::User& user) {
    std::vector<const Server::SaveModel::InventoryCharacterCard*> cards;
    cards.reserve(user.inventory.characterCards.size());
    for (const auto& [id, card] : user.inventory.characterCards)
        cards.push_back(&card);
    return cards;
}

}  // namespace Brennic::Game::Inventory
