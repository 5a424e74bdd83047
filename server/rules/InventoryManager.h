#pragma once

#include <vector>

namespace Brennic::Server::SaveModel {
struct InventoryCharacterCard;
struct User;
}  // namespace Brennic::Server::SaveModel

namespace Brennic::Game::Inventory {

// The player's inventory as the hero choosers list it.
class InventoryManager {
public:
    InventoryManager() = delete;

    // Every owned hero card of `user`, in the card dictionary's order. The pointers refer into
    // the document and stay valid while its card dictionary is not changed.
    static std::vector<const Server::SaveModel::InventoryCharacterCard*> GetAllCharacterCards(
        const Server::SaveModel::User& user);
};

}  // namespace Brennic::Game::Inventory
