// The stage's per-call costs: re-dressing a main character whose description did not change (the
// four colour lookups and the animator's rebind), and one frame of the camera rig's late step with
// the environment's streaming check.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <boost/json.hpp>

#include "battle/logic/fighter/CharacterModel.h"
#include "battle/view/camera/MainCamera.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "battle/view/model/MainCharacterAssembly.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/HeroModelKinds.h"
#include "framework/assets/InternalResourceManager.h"
#include "framework/assets/ResourceManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/pools/PoolManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/Camera.h"
#include "server/manager/ServerManager.h"

namespace {
using namespace Engine;
namespace fs = std::filesystem;
using Brennic::Game::Model::CharacterModel;
using Brennic::Game::View::Character3DModel;
using Brennic::Game::View::MainCamera;
using Brennic::Game::View::MainCharacterAssembly;

// The bytes come back unchanged, as binary mode turns off newline translation. A file that cannot
// be opened gives an empty string and no error here; for the manifest, boost::json::parse then
// throws on the empty text.
std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A booted world with the sample bundles in its cache and the sample configuration in force.
std::unique_ptr<World> MakeWorld() {
    WorldOptions options;
    options.clock = std::make_unique<ManualClock>();
    options.dataPath = fs::temp_directory_path() / "emberlode-bench-stage";
    auto world = std::make_unique<World>(std::move(options));
    world->RegisterScene("s_empty", [] {});
    Brennic::External::Effect::EffectManager::RegisterResources(*world);
    Brennic::Game::View::RegisterHeroModelKinds(*world);
    Brennic::Game::Config::EnvironmentManager::RegisterKinds(*world);
    Brennic::AssetBundle::ResourceManager::AddStartupHook(*world);
    Brennic::External::PoolManager::AddStartupHook(*world);
    Brennic::External::Effect::EffectManager::AddStartupHook(*world);
    world->Boot("s_empty");
    world->RunFrame();
    const fs::path bundles = fs::path(EMBERLODE_SOURCE_DIR) / "data" / "bundles";
    const std::string manifest = Read(bundles / "ResourceManifest.json");
    const boost::json::value listed = boost::json::parse(manifest);
    // Each bundle is cached with its name as a directory and its hash as the file name: an entry
    // "road" whose Hash is "ab12" is copied from bundles/road to assetBundle/road/ab12. An entry
    // without a Hash makes at() throw.
    for (const auto& [name, entry] : listed.at("BundleFiles").as_object()) {
        const fs::path cached = world->files().persistentDataPath() / "assetBundle" / std::string(name) /
                                std::string(entry.at("Hash").as_string());
        // Only the parent is created, because the last part of the path is the file itself and
        // copy_file makes no directories.
        fs::create_directories(cached.parent_path());
        // Without overwrite_existing, a copy left at this path by an earlier world would make
        // copy_file throw.
        fs::copy_file(bundles / std::string(name), cached, fs::copy_options::overwrite_existing);
    }
    // The manifest is handed over after the copying, so the bundles it lists are already at their
    // cache paths.
    Brennic::AssetBundle::ResourceManager::Instance()->ReloadManifest(manifest);
    // The raw pointer has no owner until DataConfigs takes it in the reset below; PrepareData
    // builds the indexes first, so the ServerManager receives a configuration that is already
    // indexed.
    auto* config = new Brennic::Server::ConfigAll(Brennic::Server::ConfigAll::Parse(
        Read(fs::path(EMBERLODE_SOURCE_DIR) / "data" / "config" / "config.json")));
    config->PrepareData();
    GameObject::Create("ServerManager")
        .AddComponent<Brennic::Server::ServerManager>()
        .DataConfigs.reset(config);
    return world;
}

// The setup and the first dressing stay outside the timed loop. The library may call this function
// several times while it settles on an iteration count, and each call builds a world of its own.
void BM_RedressAnUnchangedMainCharacter(benchmark::State& state) {
    auto world = MakeWorld();
    Brennic::Server::SaveModel::MainCharacterData saved;
    saved.faceId = "3";
    saved.hairId = "2";
    saved.tattooId = "1";
    saved.skinColorId = "SKIN02";
    saved.eyeColorId = "EYE03";
    saved.hairColorId = "HAIR04";
    saved.tattooColorId = "TC004";
    // The description starts from the first MainCharacter row, so MakeWorld must have installed
    // the configuration by now.
    CharacterModel description(
        Brennic::Server::FirstRow(Brennic::Server::ServerManager::Instance()->DataConfigs->MainCharacter));
    description.UpdateCharacterOutside(saved);
    description.WeaponCardInventoryData = Brennic::Server::SaveModel::InventoryEquipmentCard{"w", "W0101", 1};
    description.ArmorCardInventoryData = Brennic::Server::SaveModel::InventoryEquipmentCard{"a", "A0201", 1};
    description.HeadGearCardInventoryData =
        Brennic::Server::SaveModel::InventoryEquipmentCard{"h", "H0101", 1};
    Character3DModel* model = Instantiate(*Brennic::Utils::InternalResourceManager::LoadMainCharacterBase());
    world->RunFrame();
    // This untimed call dresses the model once; the timed calls repeat it with the same model and
    // description, so the first iteration does not pay for the initial dressing.
    MainCharacterAssembly::InitMainCharacter(*model, description, false);
    for (auto _ : state)
        MainCharacterAssembly::InitMainCharacter(*model, description, false);
}
BENCHMARK(BM_RedressAnUnchangedMainCharacter)->Unit(benchmark::kMicrosecond);

void BM_AFrameOfTheCameraRigOnAStreamedRoad(benchmark::State& state) {
    auto world = MakeWorld();
    auto& ground =
        GameObject::Create("EnvironmentManager").AddComponent<Brennic::Game::Config::EnvironmentManager>();
    Instantiate(MakeTemplate("Rig", [](GameObject& root) {
        Transform& target = GameObject::Create("CameraTarget", &root.transform()).transform();
        GameObject& pivot = GameObject::Create("Pivot", &target);
        GameObject& object = GameObject::Create("MainCamera", &pivot.transform());
        auto& camera = object.AddComponent<Camera>();
        auto& rig = object.AddComponent<MainCamera>();
        rig.CameraTarget = &target;
        rig.currentCamera = &camera;
        rig.maxAngleX = 30;
    }));
    // The task is driven by running frames until it completes, so bringing in the road is not
    // timed. The loop has no frame limit and ends only with the task.
    Task<void> road = ground.ChangeEnvironment(std::string("ENV_FOREST-0-0"));
    while (!road.IsCompleted())
        world->RunFrame();
    MainCamera& rig = *MainCamera::Instane();
    rig.ChangeCameraSetting(MainCamera::CameraSetting::BossCombat);
    // An iteration is a whole world frame, so the figure also covers whatever else the world runs
    // besides the rig and the environment.
    for (auto _ : state)
        world->RunFrame();
    benchmark::DoNotOptimize(rig.targetDelta);
}
BENCHMARK(BM_AFrameOfTheCameraRigOnAStreamedRoad)->Unit(benchmark::kMicrosecond);

}  // namespace
