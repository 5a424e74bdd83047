#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Brennic::Server {
struct ConfigAll;
namespace SaveModel {
struct User;
}
}  // namespace Brennic::Server

namespace Brennic::Ui::InGame {

// The price of the next fast reward: a row of the cost table, its own currency and amount.
struct FastRewardPrice {
    std::string itemId;
    std::int64_t amount = 0;
};

// The uses a player may make today: the VIP row's allowance, cut to the rows of the cost table (a use
// without a price row cannot be sold). 0 without a VIP row.
int FastRewardAllowance(const Server::ConfigAll& config, const Server::SaveModel::User& user);

// The uses left today, never below 0.
int FastRewardUsesLeft(const Server::ConfigAll& config, const Server::SaveModel::User& user);

// The price of the next use, or none when no use is left or its row cannot be read (logged).
std::optional<FastRewardPrice> NextFastRewardPrice(const Server::ConfigAll& config,
                                                   const Server::SaveModel::User& user);

// Whether a fast reward can be used now for nothing (what the HUD's fast-reward dot shows): the
// feature "godspeed" is unlocked, a use is left under both the VIP allowance and the cost table, and
// that use's price is 0. False without a server manager, configuration or player.
bool CanUseFastReward();

}  // namespace Brennic::Ui::InGame
