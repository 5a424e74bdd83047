#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "model/save/User.h"

namespace Brennic::Server {
class ConfigAll;
}

// The hero card lists' rules that the hero choosers of several screens share (the summon tabs'
// reset and retire lists, the bounty board's dispatch), as plain functions.
namespace Brennic::Ui::InGame::HeroCardRules {

// The hero cards out on any quest of the bounty board.
std::vector<std::string> HeroesOnBounty(const Server::SaveModel::BountyData& bounty);

// The hero cards in the order of every hero chooser (higher level, star, rarity, then card id);
// cards whose hero the table lacks go last in card order, each logged naming `who`.
std::vector<Server::SaveModel::InventoryCharacterCard> SortedCards(
    const Server::ConfigAll& config,
    const std::map<std::string, Server::SaveModel::InventoryCharacterCard>& cards, std::string_view who);

}  // namespace Brennic::Ui::InGame::HeroCardRules
