#pragma once

namespace Brennic::Server {
class ConfigAll;
namespace SaveModel {
struct User;
}
}  // namespace Brennic::Server

namespace Brennic::Ui::MainMenu {

// The idle loot's two times, as the idle screen and the idle-reward popup read them from the player
// document against the device's UTC clock: the idle time since `totalIdleTime` and the reward time
// since `startIdleTime`, both capped by the VIP row's longest idle time (time beyond the cap earns
// nothing: the reward time loses the excess). An instant in the future (a clock set back) counts as
// now. A player without a VIP row (logged) has a cap of 0, so nothing gathers.
struct IdleLootClock {
    double idleSeconds = 0;
    double rewardSeconds = 0;
    double capSeconds = 0;

    static IdleLootClock Read(const Server::SaveModel::User& user, const Server::ConfigAll& config);
};

}  // namespace Brennic::Ui::MainMenu
