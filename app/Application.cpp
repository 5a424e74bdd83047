#include "app/Application.h"

#include <fstream>
#include <iterator>
#include <string>

#include "app/HeadlessPlayer.h"
#include "battle/view/ProjectileObject.h"
#include "battle/view/StageSeams.h"
#include "battle/view/StatusManager.h"
#include "battle/view/cinematic/CinematicSkill.h"
#include "battle/view/customize/CustomCharacterScreen.h"
#include "battle/view/environment/EnvironmentManager.h"
#include "battle/view/model/MainCharacterAssembly.h"
#include "framework/assets/HeroModelKinds.h"
#include "framework/assets/ResourceManager.h"
#include "framework/effects/EffectManager.h"
#include "framework/icons/IconManager.h"
#include "framework/notifications/InternalOsNotification.h"
#include "framework/pools/PoolManager.h"
#include "framework/profile/GameServices.h"
#include "framework/rawdata/RawDataManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "net/socketio/NativeSocketIO.h"
#include "net/transport/HttpRequest.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "server/clock/TimeManager.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "server/realtime/SocketManager.h"
#include "ui/quests/QuestManager.h"
#include "ui/startup/StartupResources.h"
#include "ui/tutorial/GuidedTutorial.h"
#include "ui/widgets/WidgetResources.h"
#ifdef EMBERLODE_DEVELOPER_SCREENS
#include "battle/view/CharacterAnimation.h"
#include "battle/view/CharacterView.h"
#include "ui/developer/DeveloperResources.h"
#include "ui/developer/PerformanceChecking.h"
#endif

namespace Emberlode {

namespace {
using namespace Engine;

// The persistent managers of the server client, made before the first scene: the server manager with
// its touch-blocking layer, the server clock, and the realtime connection with its client.
void AddServerStartupHooks(World& world) {
    world.AddStartupHook([&world] {
        GameObject& server = world.CreateObject("[General] Server Manager");
        auto& manager = server.AddComponent<Brennic::Server::ServerManager>();
        GameObject& layer = world.CreateObject("BlockTouch", &server.transform(), true);
        auto& blocker = layer.AddComponent<UI::CanvasGroup>();
        blocker.alpha = 0;
        layer.SetActive(false);
        manager.blockTouchCanvasGroup = &blocker;

        world.CreateObject("[General] Time Manager").AddComponent<Brennic::Server::TimeManager>();

        GameObject& socket = world.CreateObject("[General] Socket Manager");
        socket.AddComponent<SkeinSocketIO::SocketIO::NativeSocketIO>();
        socket.AddComponent<Brennic::External::InternalSocket::SocketManager>();
    });
}

// The input module every screen's taps go through, for the whole run.
void AddEventSystemHook(World& world) {
    world.AddStartupHook([&world] {
        GameObject& events = world.CreateObject("EventSystem");
        events.AddComponent<UI::EventSystem>();
        world.DontDestroyOnLoad(events);
    });
}

}  // namespace

std::optional<Brennic::Server::DeploymentSettings> ReadDeploymentSettings(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        Log::Error("emberlode: cannot read the deployment settings " + path.string());
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    try {
        return Brennic::Server::DeploymentSettings::Parse(text);
    } catch (const std::exception& e) {
        Log::Error(std::string("emberlode: ") + e.what());
        return std::nullopt;
    }
}

void ComposeApplication(World& world, const Brennic::Server::DeploymentSettings& settings) {
    Brennic::Server::HttpRequest::SetPinnedKeys(settings.pinnedKeys);
    world.Get<Brennic::Server::Deployment>().settings = settings;

    Brennic::Ui::RegisterFrameworkResources(world);
    Brennic::Ui::InGame::RegisterWidgetResources(world);
    Brennic::External::Effect::EffectManager::RegisterResources(world);
    Brennic::External::SoundManager::SoundManager::RegisterResources(world);
    Brennic::External::RawData::RawDataManager::RegisterResources(world);
    Brennic::Ui::IconManager::RegisterKinds(world);
    Brennic::Game::View::RegisterHeroModelKinds(world);
    Brennic::Game::View::BattleEffect::ProjectileObject::RegisterKinds(world);
    Brennic::Game::View::StatusEffect::StatusManager::RegisterKinds(world);
    Brennic::Game::Config::EnvironmentManager::RegisterKinds(world);
    Brennic::Game::View::CinematicSkill::DefineLayer(world);
    Brennic::Game::View::MainCharacterAssembly::Install(world.Get<Brennic::Game::View::StageSeams>());
    Brennic::Game::View::RegisterCustomCharacterScreen(world);
    Brennic::Game::RegisterStartupResources(world);
    Brennic::Game::Quest::QuestManager::InstallHooks(world);
    Brennic::Ui::Tutorial::RegisterTutorialResources(world);
#ifdef EMBERLODE_DEVELOPER_SCREENS
    Brennic::Ui::RegisterDeveloperResources(world);
    // The performance screen's heroes are battle fighter views.
    auto& fighters = world.Get<Brennic::Ui::PerformanceFighterHooks>();
    fighters.spawn = [](GameObject& fighter,
                        const std::shared_ptr<Brennic::Game::Model::CharacterModel>& model) {
        if (auto* view = fighter.GetComponent<Brennic::Game::View::CharacterView>())
            view->Spawn(model);
    };
    fighters.setRun = [](GameObject& fighter, bool isRun) {
        if (auto* animation = fighter.GetComponent<Brennic::Game::View::CharacterAnimation>())
            animation->SetRun(isRun);
    };
#endif
    Brennic::Game::LoadingManager::AddStartupHook(world);
    Brennic::AssetBundle::ResourceManager::AddStartupHook(world);
    Brennic::External::PoolManager::AddStartupHook(world);
    Brennic::External::Effect::EffectManager::AddStartupHook(world);
    Brennic::Utils::InternalOsNotification::AddStartupHook(world);
    AddEventSystemHook(world);
    HeadlessPlayer::AddStartupHook(world);
    // The local settings switch the sound manager's music and effects.
    using Brennic::External::SoundManager::SoundManager;
    GameServices::SetHooks({
        [](bool on) {
            if (SoundManager* sound = SoundManager::Instance())
                sound->SetBgmStatus(on);
        },
        [](bool on) {
            if (SoundManager* sound = SoundManager::Instance())
                sound->SetFxStatus(on);
        },
        {},
    });
    AddServerStartupHooks(world);
}

int RunApplication(const AppOptions& options) {
    const std::optional<Brennic::Server::DeploymentSettings> settings =
        ReadDeploymentSettings(options.settingsPath);
    if (!settings)
        return 2;

    WorldOptions worldOptions;
    worldOptions.dataPath = options.dataPath;
    World world(std::move(worldOptions));
    world.time().targetFrameRate = 30;
    ComposeApplication(world, *settings);

    Log::Info("emberlode: data folder " + world.files().persistentDataPath().string());
    world.Boot(Brennic::Game::Constant::Global::SceneName::InitGame);
    world.Run([&] { return options.seconds <= 0 || world.time().realtimeSinceStartup < options.seconds; });
    std::string scenes;
    for (Scene* scene : world.loadedScenes())
        scenes += (scenes.empty() ? "" : ", ") + scene->name();
    Log::Info("emberlode: loaded scenes at the end: " + scenes);
    Log::Info("emberlode: stopped after " + std::to_string(world.time().frameCount) + " frames");
    return 0;
}

}  // namespace Emberlode
