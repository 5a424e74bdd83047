#pragma once

#include "platform/core/IComparer.h"

namespace Brennic::Server::ConfigModel {
struct FollowerCharacter;
}

namespace Brennic::Game::Inventory {

// The order of hero configuration rows (the wish list): missing rows first (two of them are
// equal), then higher rarity first, then by hero id, ordinal. Hero ids are unique, so the order is
// total and a sort by it is well defined.
class FollowerCharacterSort final : public Engine::IComparer<const Server::ConfigModel::FollowerCharacter*> {
public:
    int Compare(const Server::ConfigModel::FollowerCharacter* const& x,
                const Server::ConfigModel::FollowerCharacter* const& y) const override;
};

}  // namespace Brennic::Game::Inventory
