#include "app/Application.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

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
#include "framework/pools/PoolManager.h"
#include "framework/profile/GameServices.h"
#include "framework/rawdata/RawDataManager.h"
#include "framework/scenes/LoadingManager.h"
#include "framework/sound/SoundManager.h"
#include "framework/ui/FrameworkResources.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "server/clock/TimeManager.h"
#include "server/manager/DeploymentSettings.h"
#include "server/manager/ServerManager.h"
#include "server/realtime/SocketManager.h"
#include "server/socketio/NativeSocketIO.h"
#include "server/transport/HttpRequest.h"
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

// The first scene: puts up the persistent message box and sound manager, waits one frame, then hands
// over to the start scene.
struct InitScene : Component {
    Task<void> flow;
    void Start() override {
        for (const char* persistent : {"OverlayMessageBox", "SoundManager"}) {
            if (auto source = GetWorld().resources().LoadTemplate(persistent))
                Instantiate(source);
        }
        flow = Run();
    }
    Task<void> Run() {
        co_await NextFrame();
        Log::Info("init: loading \"s_start\"");
        GetWorld().LoadSceneAsync("s_start", LoadSceneMode::Single);
    }
};

// Stands in for the start screen until the start-up sequence lands: reports the frame rate once a
// second.
struct StartScene : Component {
    double lastReport = 0;
    int64_t lastFrame = 0;
    void Start() override { Log::Info("start: \"s_start\" is running"); }
    void Update() override {
        const Time& time = GetWorld().time();
        if (time.realtimeSinceStartup - lastReport >= 1.0) {
            const double fps = (time.frameCount - lastFrame) / (time.realtimeSinceStartup - lastReport);
            Log::Info("frame " + std::to_string(time.frameCount) + ", " +
                      std::to_string(static_cast<int>(fps + 0.5)) + " frames per second");
            lastReport = time.realtimeSinceStartup;
            lastFrame = time.frameCount;
        }
    }
};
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
}  // namespace

int RunApplication(const AppOptions& options) {
    // The deployment's values come from its settings file, never from the code; none is logged.
    std::ifstream settingsFile(options.settingsPath, std::ios::binary);
    const std::optional<std::string> settingsText =
        settingsFile
            ? std::optional<std::string>(std::string(std::istreambuf_iterator<char>(settingsFile), {}))
            : std::nullopt;
    if (!settingsText) {
        Log::Error("emberlode: cannot read the deployment settings " + options.settingsPath.string());
        return 2;
    }
    Brennic::Server::DeploymentSettings settings;
    try {
        settings = Brennic::Server::DeploymentSettings::Parse(*settingsText);
    } catch (const std::exception& e) {
        Log::Error(std::string("emberlode: ") + e.what());
        return 2;
    }
    Brennic::Server::HttpRequest::SetPinnedKeys(settings.pinnedKeys);

    WorldOptions worldOptions;
    worldOptions.dataPath = options.dataPath;
    World world(std::move(worldOptions));
    world.time().targetFrameRate = 30;

    world.Get<Brennic::Server::Deployment>().settings = std::move(settings);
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
    world.RegisterScene("s_init", [] { GameObject::Create("InitScene").AddComponent<InitScene>(); });
    world.RegisterScene("s_start", [] { GameObject::Create("StartScene").AddComponent<StartScene>(); });

    Log::Info("emberlode: data folder " + world.files().persistentDataPath().string());
    world.Boot("s_init");
    world.Run([&] { return options.seconds <= 0 || world.time().realtimeSinceStartup < options.seconds; });
    std::string persistent;
    for (GameObject* root : world.persistentScene().GetRootGameObjects()) {
        persistent += (persistent.empty() ? "" : ", ") + root->name();
    }
    Log::Info("emberlode: persistent objects: " + persistent);
    Log::Info("emberlode: stopped after " + std::to_string(world.time().frameCount) + " frames");
    return 0;
}

}  // namespace Emberlode
