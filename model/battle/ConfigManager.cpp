/*
 * Loads the equipment registry and gameplay constants from the current configuration document when
 * the kept instance starts. Both steps fetch the document through the same helper, which logs its
 * absence and lets them skip their work.
 */
#include "model/battle/ConfigManager.h"

#include "model/config/ConfigAll.h"
#include "model/config/DataConfigsSource.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::Game::Model {

namespace {

const Server::ConfigAll* DataConfigs() {
    const Server::ConfigAll* config = Server::DataConfigsSource::Current();
    if (!config)
        Engine::Log::Error("ConfigManager: there is no configuration document to read");
    return config;
}

}  // namespace

void ConfigManager::SetDataConfigsSource(std::function<const Server::ConfigAll*()> source) {
    Server::DataConfigsSource::Set(std::move(source));
}

void ConfigManager::Start() {
    // A duplicate that is not the kept instance must not load anything.
    if (!HoldsInstance())
        return;
    AttackedWeaponData();
    AttackedGamePlayConfigData();
}

void ConfigManager::AttackedWeaponData() {
    // Each step has its own guard, so a bad equipment table does not stop the constants from
    // loading.
    Engine::Guarded("ConfigManager: reading the equipment table", [&] {
        if (const Server::ConfigAll* config = DataConfigs())
            equipment.AttackListData(*config);
    });
}

void ConfigManager::AttackedGamePlayConfigData() {
    Engine::Guarded("ConfigManager: reading the gameplay constants", [&] {
        if (const Server::ConfigAll* config = DataConfigs())
            gamePlayConfig.AttackRawData(*config);
    });
}

}  // namespace Brennic::Game::Model
