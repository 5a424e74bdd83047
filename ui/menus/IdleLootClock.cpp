/*
 * Turns two saved instants and the VIP row's limit into the idle time, the reward time and their
 * cap, all in seconds. It only reads the document, so the caller has to advance the values itself
 * or read again.
 */
#include "ui/menus/IdleLootClock.h"

#include <algorithm>
#include <string>

#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/Log.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui::MainMenu {

IdleLootClock IdleLootClock::Read(const Server::SaveModel::User& user, const Server::ConfigAll& config) {
    IdleLootClock clock;
    const int vip = user.progress.currentLevelVip;
    if (vip < 0 || static_cast<size_t>(vip) >= config.VipConfig.size()) {
        Engine::Log::Warning("idle loot: there is no VIP row for level " + std::to_string(vip) +
                             "; nothing gathers");
        return clock;
    }
    // A negative limit in the row becomes 0, so both times end at 0.
    clock.capSeconds = std::max(0, config.VipConfig[static_cast<size_t>(vip)].maxIdleTime);
    const auto& idle = user.progress.currentIdleReward;
    clock.idleSeconds = std::max(0.0, Rpg::Utils::Utilities::SubDateTime(idle.totalIdleTime));
    clock.rewardSeconds = std::max(0.0, Rpg::Utils::Utilities::SubDateTime(idle.startIdleTime));
    if (clock.idleSeconds > clock.capSeconds) {
        // With a cap of 100, an idle time of 130 and a reward time of 120, the excess is 30, which
        // leaves 90 of reward and 100 of idle time.
        clock.rewardSeconds = std::max(0.0, clock.rewardSeconds - (clock.idleSeconds - clock.capSeconds));
        clock.idleSeconds = clock.capSeconds;
    }
    // The reward time has its own start, so it can exceed the cap even when the idle time does
    // not.
    clock.rewardSeconds = std::min(clock.rewardSeconds, clock.capSeconds);
    return clock;
}

}  // namespace Brennic::Ui::MainMenu
