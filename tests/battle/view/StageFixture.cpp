/*
 * Prepares a world for tests of the battle stage: resource kinds, sample bundles read from disk, a
 * server manager and a player with saved looks and equipment. The static helpers can be used
 * without the fixture, while the fixture's constructor runs most of them in a fixed order. The
 * bundles are only put on a shelf here; they reach the cache when a test calls Ready. The server
 * manager and the fixture share one player object, so a change made through either is seen by
 * both.
 */
#include "tests/battle/view/StageFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <boost/json.hpp>

#include "battle/view/ProjectileObject.h"
#include "battle/view/StatusManager.h"
#include "battle/view/cinematic/CinematicSkill.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "framework/assets/HeroModelKinds.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/icons/IconManager.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "server/manager/ServerManager.h"
#include "tests/battle/logic/BattleFixture.h"

namespace Brennic::Game::View::Testing {

namespace fs = std::filesystem;

void StageContent::RegisterKinds(Engine::World& world) {
    External::Effect::EffectManager::RegisterResources(world);
    External::SoundManager::SoundManager::RegisterResources(world);
    RegisterHeroModelKinds(world);
    Ui::IconManager::RegisterKinds(world);
    BattleEffect::ProjectileObject::RegisterKinds(world);
    StatusEffect::StatusManager::RegisterKinds(world);
    Config::EnvironmentManager::RegisterKinds(world);
    CinematicSkill::DefineLayer(world);
}

void StageContent::AddSampleBundles(AssetBundle::Testing::BundleShelf& shelf) {
    const fs::path folder = fs::path(EMBERLODE_SOURCE_DIR) / "data" / "bundles";
    // Binary mode keeps the bytes as they are on disk; a translated line end would shift or alter
    // the body that is cut out below.
    auto read = [](const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const boost::json::object manifest =
        boost::json::parse(read(folder / "ResourceManifest.json")).as_object();
    for (const auto& [name, entry] : manifest.at("BundleFiles").as_object()) {
        const std::string bytes = read(folder / std::string(name));
        // The body follows the two header lines.
        const size_t body = bytes.find('\n', bytes.find('\n') + 1) + 1;
        // The hash is taken from the manifest as written, not computed from the body.
        shelf.AddBody(std::string(name), bytes.substr(body), std::string(entry.at("Hash").as_string()));
    }
    for (const auto& [id, entry] : manifest.at("AssetResources").as_object()) {
        shelf.AddResource(std::string(id), std::string(entry.at("BundleName").as_string()),
                          std::string(entry.at("Path").as_string()));
    }
}

Server::ServerManager& StageContent::MakeServerManager(std::shared_ptr<Server::SaveModel::User> player) {
    auto& server = Engine::GameObject::Create("ServerManager").AddComponent<Server::ServerManager>();
    // The deleter does nothing because the sample configuration is not owned here; an ordinary
    // shared pointer would delete an object that others still use.
    server.DataConfigs = std::shared_ptr<const Server::ConfigAll>(&Brennic::Testing::SampleConfig(),
                                                                  [](const Server::ConfigAll*) {});
    server.SaveData = std::move(player);
    return server;
}

Server::SaveModel::User StageContent::StartingPlayer() {
    Server::SaveModel::User user;
    auto& main = user.mainCharacter;
    main.level = 3;
    main.faceId = "3";
    main.hairId = "2";
    main.tattooId = "1";
    main.skinColorId = "SKIN02";
    main.eyeColorId = "EYE03";
    main.hairColorId = "HAIR04";
    main.tattooColorId = "TC004";
    main.sexIndex = 0;
    main.nickName = "Old Name";
    // Each card is stored under its generated id, carries that same id, and names the item it
    // stands for: key gen-W0101 holds item W0101.
    for (const char* item :
         {"W0101", "A0201", "H0101", "W0201", "A0301", "H0201", "W0501", "A0101", "H0301"}) {
        const std::string genId = std::string("gen-") + item;
        user.inventory.equipmentCards[genId] = {genId, item, 1};
    }
    // The worn items refer to cards by their key in the inventory, so these three have to be among
    // the ids generated above.
    main.weaponInventoryId = "gen-W0101";
    main.armorInventoryId = "gen-A0201";
    main.headGearInventoryId = "gen-H0101";
    user.formation.formationHeroes = {"main00"};
    return user;
}

Model::CharacterModel StageContent::MainCharacter(const Server::SaveModel::User& player) {
    // The first row of the configuration gives the base model; the saved looks, the worn equipment
    // and the head gear flag are then laid over it.
    Model::CharacterModel model(Server::FirstRow(Brennic::Testing::SampleConfig().MainCharacter));
    model.UpdateCharacterOutside(player.mainCharacter);
    model.UpdateEquipmentForFollowerCharacter(player.mainCharacter, player.inventory.equipmentCards);
    model.IsShowHeadGear = player.mainCharacter.isShowHeadGear;
    return model;
}

// The player is made in the initializer list because the server manager takes a share of it in the
// body. Kinds and bundles come before the sound manager is instantiated, and one frame then runs
// before the test body starts.
StageTest::StageTest() : player_(std::make_shared<Server::SaveModel::User>(StageContent::StartingPlayer())) {
    StageContent::RegisterKinds(world());
    StageContent::AddSampleBundles(shelf);
    Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
    StageContent::MakeServerManager(player_);
    RunFrames(1);
}

int StageTest::PartCount(const std::string& name) {
    // A null result means the part has no entry, which the large negative value keeps apart from
    // an entry whose count is 0.
    const int* count = Utils::InternalResourceManager::MainCharPartUsing().Find(name);
    return count ? *count : -1000;
}

}  // namespace Brennic::Game::View::Testing
