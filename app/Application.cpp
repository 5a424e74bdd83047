#include "app/Application.h"

#include <string>

#include "framework/scenes/LoadingManager.h"
#include "framework/ui/FrameworkResources.h"
#include "platform/core/Awaitables.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Emberlode {

namespace {
using namespace Engine;

// The first scene: puts up the persistent message box, waits one frame, then hands over to the
// start scene.
struct InitScene : Component {
    Task<void> flow;
    void Start() override {
        if (auto box = GetWorld().resources().LoadTemplate("OverlayMessageBox"))
            Instantiate(box);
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
}  // namespace

int RunApplication(const AppOptions& options) {
    WorldOptions worldOptions;
    worldOptions.dataPath = options.dataPath;
    World world(std::move(worldOptions));
    world.time().targetFrameRate = 30;

    Brennic::Ui::RegisterFrameworkResources(world);
    Brennic::Game::LoadingManager::AddStartupHook(world);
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
