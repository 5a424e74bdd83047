#include "model/battle/ConfigManager.h"

#include "model/config/ConfigAll.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::Game::Model {

namespace {

// The configuration source of one world.
class ConfigSource final : public Engine::WorldService {
public:
    explicit ConfigSource(Engine::World& /*world*/) {}
    std::function<const Server::ConfigAll*()> source;
};

const Server::ConfigAll* DataConfigs() {
    const ConfigSource* holder = Engine::World::Current().TryGet<ConfigSource>();
    const Server::ConfigAll* config = holder && holder->source ? holder->source() : nullptr;
    if (!config)
        Engine::Log::Error("ConfigManager: there is no configuration document to read");
    return config;
}

}  // namespace

void ConfigManager::SetDataConfigsSource(std::function<const Server::ConfigAll*()> source) {
    Engine::World::Current().Get<ConfigSource>().source = std::move(source);
}

void ConfigManager::Start() {
    if (!HoldsInstance())
        return;
    AttackedWeaponData();
    AttackedGamePlayConfigData();
}

void ConfigManager::AttackedWeaponData() {
    if (const Server::ConfigAll* config = DataConfigs())
        Engine::Guarded("ConfigManager: reading the equipment table",
                        [&] { equipment.AttackListData(*config); });
}

void ConfigManager::AttackedGamePlayConfigData() {
    if (const Server::ConfigAll* config = DataConfigs()) {
        Engine::Guarded("ConfigManager: reading the gameplay constants",
                        [&] { gamePlayConfig.AttackRawData(*config); });
    }
}

}  // namespace Brennic::Game::Model
