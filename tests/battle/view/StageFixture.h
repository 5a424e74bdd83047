#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/logic/fighter/CharacterModel.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "tests/framework/assets/AssetsTest.h"
#include "tests/framework/assets/BundleShelf.h"

namespace Engine {
class World;
}

namespace Brennic::Server {
class ServerManager;
}

namespace Brennic::Game::View::Testing {

// What every test of the stage sets up, for fixtures of any base.
class StageContent {
public:
    StageContent() = delete;

    // Every bundle kind of the game that the sample bundles use, and the skill highlight's layer.
    static void RegisterKinds(Engine::World& world);
    // The committed sample bundles of data/bundles, each with its manifest entries, onto `shelf`.
    static void AddSampleBundles(AssetBundle::Testing::BundleShelf& shelf);
    // A server manager holding the sample configuration and `player` (which must outlive it).
    static Server::ServerManager& MakeServerManager(std::shared_ptr<Server::SaveModel::User> player);
    // A player whose inventory holds the nine starting items of the three classes ("gen-W0101", ...)
    // and whose saved looks are face 3, hair 2, tattoo 1, SKIN02, EYE03, HAIR04 and TC004, male.
    static Server::SaveModel::User StartingPlayer();
    // The main character of `player`, dressed as the player saved it.
    static Model::CharacterModel MainCharacter(const Server::SaveModel::User& player);
};

// A world with the pools, effects and resources started, the stage's kinds, the sample bundles in
// the cache (with whatever a test adds to the shelf before Ready), the sound manager, and a server
// manager with the sample configuration and the starting player.
class StageTest : public AssetBundle::Testing::AssetsTest {
protected:
    StageTest();

    // Writes the shelf into the cache and reads its manifest.
    void Ready() { UseShelf(); }
    Server::SaveModel::User& player() { return *player_; }
    // How many uses of a main-character part are counted; -1000 when the part is not counted.
    static int PartCount(const std::string& name);

private:
    std::shared_ptr<Server::SaveModel::User> player_;
};

}  // namespace Brennic::Game::View::Testing
