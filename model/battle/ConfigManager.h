#pragma once

#include <functional>
#include <vector>

#include "model/battle/EquipmentManager.h"
#include "model/battle/GamePlayConfig.h"
#include "model/battle/InteractionRaceCharacter.h"
#include "platform/core/Singleton.h"

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Game::Model {

// The battle's configuration holder, a persistent scene object: the game constants, the equipment
// registry and the race-against-race damage table. The first instance becomes `Instance` and
// survives scene loads; a later one destroys its own object. When the kept instance starts (its
// first frame) it builds the equipment registry and the constants from the configuration document
// in force, once: later start-up runs do not rebuild them.
class ConfigManager final
    : public Engine::SingletonComponent<ConfigManager, Engine::SingletonPolicy::KeepFirst> {
public:
    // Where the holder finds the configuration document in force when it starts (the one
    // DataConfigsSource of the current world). The layer that holds the document fills it in (the
    // server manager, or a test); with none, or when it gives null, starting logs an error and
    // leaves the registry empty.
    static void SetDataConfigsSource(std::function<const Server::ConfigAll*()> source);

    const Model::GamePlayConfig& GamePlayConfig() const { return gamePlayConfig; }
    const EquipmentManager& Equipment() const { return equipment; }

    // Set with the object; its rows come from the scene data of the object, not from the document.
    std::vector<InteractionRaceCharacter> ListInteractionCharacters;

    // Each of the two start steps alone, from the document in force; editor operations, which the
    // game does not call. A failure is logged and leaves that part as it was.
    void AttackedWeaponData();
    void AttackedGamePlayConfigData();

protected:
    void Start() override;

private:
    Model::GamePlayConfig gamePlayConfig;
    EquipmentManager equipment;
};

}  // namespace Brennic::Game::Model
