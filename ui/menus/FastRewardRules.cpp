/*
 * Works out how many fast rewards the player may take and what the next one costs, reading only
 * the configuration and the save document. The functions build on each other: the allowance feeds
 * the uses left, which guard the price lookup, which in turn decides whether a free use is
 * waiting. Nothing here counts a use or takes payment.
 */
#include "ui/menus/FastRewardRules.h"

#include <algorithm>
#include <charconv>

#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/Log.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui::InGame {

int FastRewardAllowance(const Server::ConfigAll& config, const Server::SaveModel::User& user) {
    const int vip = user.progress.currentLevelVip;
    if (vip < 0 || static_cast<size_t>(vip) >= config.VipConfig.size())
        return 0;
    const int64_t rows = static_cast<int64_t>(config.FastRewardConfig.size());
    // The clamp keeps later indexing inside the cost table: with a godSpeed of 5 and 3 price rows
    // the allowance is 3, and a negative godSpeed gives 0.
    return static_cast<int>(
        std::clamp<int64_t>(config.VipConfig[static_cast<size_t>(vip)].godSpeed, 0, rows));
}

int FastRewardUsesLeft(const Server::ConfigAll& config, const Server::SaveModel::User& user) {
    const int64_t left = static_cast<int64_t>(FastRewardAllowance(config, user)) -
                         user.progress.currentFastReward.getRewardCount;
    return static_cast<int>(std::max<int64_t>(left, 0));
}

std::optional<FastRewardPrice> NextFastRewardPrice(const Server::ConfigAll& config,
                                                   const Server::SaveModel::User& user) {
    if (FastRewardUsesLeft(config, user) <= 0)
        return std::nullopt;
    const int used = user.progress.currentFastReward.getRewardCount;
    // A negative count passes the check above, since subtracting it raises the uses left, so it
    // must be caught before it becomes a huge unsigned index.
    if (used < 0) {
        Engine::Log::Warning("fast rewards: the uses of the day are negative (" + std::to_string(used) + ")");
        return std::nullopt;
    }
    // The uses already made are the index of the next row: after 2 uses, row 2 prices the third.
    // Uses left above 0 means this index is below the row count.
    const std::string& cost = config.FastRewardConfig[static_cast<size_t>(used)].cost;
    const size_t dash = cost.find('-');
    FastRewardPrice price;
    if (dash != std::string::npos) {
        price.itemId = cost.substr(0, dash);
        const char* first = cost.data() + dash + 1;
        const char* last = cost.data() + cost.size();
        const auto [end, error] = std::from_chars(first, last, price.amount);
        // The number must fill the whole rest of the text. "gem-50" gives item "gem" and amount
        // 50, while "gem-5x" leaves a tail and "gem--5" reads as -5, so both are refused.
        if (error == std::errc() && end == last && price.amount >= 0 && !price.itemId.empty())
            return price;
    }
    Engine::Log::Warning("fast rewards: the price \"" + cost + "\" of use " + std::to_string(used + 1) +
                         " cannot be read; no use is sold");
    return std::nullopt;
}

bool CanUseFastReward() {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    // A configuration without a "godspeed" row answers false here, before the unlock check is
    // asked.
    if (!config || !user || !config->UnlockConfigRef.Find("godspeed"))
        return false;
    if (!Rpg::Utils::Utilities::CheckUnlockFeature(*config, "godspeed"))
        return false;
    const std::optional<FastRewardPrice> price = NextFastRewardPrice(*config, *user);
    return price && price->amount == 0;
}

}  // namespace Brennic::Ui::InGame
