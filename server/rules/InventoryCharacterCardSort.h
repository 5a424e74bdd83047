#pragma once

#include "platform/core/IComparer.h"

namespace Brennic::Server {
class ConfigAll;
namespace SaveModel {
struct InventoryCharacterCard;
}
}  // namespace Brennic::Server

namespace Brennic::Game::Inventory {

// The order of the player's hero cards in every hero chooser: missing cards first (two of them
// are equal), then higher level, higher star, higher rarity of the card's hero, then by card id,
// ordinal. Card ids are unique, so the order is total. A card whose hero the configuration lacks
// throws std::out_of_range out of the sort. Holds the configuration it reads, which must outlive it.
class InventoryCharacterCardSort final
    : public Engine::IComparer<const Server::SaveModel::InventoryCharacterCard*> {
public:
    explicit InventoryCharacterCardSort(const Server::ConfigAll& config) : config(config) {}

    int Compare(const Server::SaveModel::InventoryCharacterCard* const& x,
                const Server::SaveModel::InventoryCharacterCard* const& y) const override;

private:
    const Server::ConfigAll& config;
};

}  // namespace Brennic::Game::Inventory
