// The program's road from a cold start to the running main game against the local servers
// (tools/devserver, started once on loopback): the portal, the manifest and the bundles, the three
// documents, the realtime connection, the login with the server clock and the realtime login, the
// loading screen and the main game scene. The reported time is the time the work takes: the wall
// time less the waits the road makes by design. Those are the 2000 ms at the full bar, which the
// world spends running frames unpaced, and the sleeps that hold the game's 30 frames a second once
// the battle director has set it; the 500 ms and the 300 ms fade at the end of the loading screen run
// paced, so their sleeps are pacing sleeps, and the frames' work inside them counts. The first-login
// choice counts as made, so no player's think time is measured either.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/Application.h"
#include "framework/scenes/Global.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "server/manager/DeploymentSettings.h"
#include "tests/platform/net/PeerProcess.h"
#include "ui/startup/MainGameScene.h"

namespace {

using Global = Brennic::Game::Constant::Global;
// The wait at the full bar, spent running frames unpaced.
constexpr double kFullBarWaitSeconds = 2.0;
// Every wait of the road as a fixed sum, the figure before the pacing sleeps were counted.
constexpr double kAllWaitsSeconds = 2.0 + 0.5 + 0.3;

struct Servers {
    std::unique_ptr<Engine::Testing::PeerProcess> process;
    std::optional<Brennic::Server::DeploymentSettings> settings;
};

Servers& LocalServers() {
    static Servers servers = [] {
        Servers made;
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() / "emberlode-bench-startup-servers";
        made.process = std::make_unique<Engine::Testing::PeerProcess>(
            std::vector<std::string>{"node", (Engine::Testing::DevServerDir() / "devserver.js").string(),
                                     "--out", out.string(), "--control", "stdin"});
        const std::optional<std::string> file =
            made.process->WaitForLine("SETTINGS ", std::chrono::seconds(30));
        if (file && made.process->WaitForLine("READY", std::chrono::seconds(30)))
            made.settings = Emberlode::ReadDeploymentSettings(file->substr(9));
        return made;
    }();
    return servers;
}

bool InTheGame(const Engine::World& world) {
    const Brennic::Game::MainGameScene* game = Brennic::Game::MainGameScene::Instance();
    return game && game->IsInitialized() && !world.GetSceneByName(Global::SceneName::MainLoading);
}

void BM_ColdStartToTheMainGame(benchmark::State& state) {
    if (!Engine::Testing::DevServerPackagesInstalled()) {
        state.SkipWithError("tools/devserver/node_modules is missing: run scripts/setup");
        return;
    }
    Servers& servers = LocalServers();
    if (!servers.settings) {
        state.SkipWithError("the local servers did not start");
        return;
    }
    Engine::Log::Capture quiet;
    int run = 0;
    double pacedSleep = 0;
    double wallLessAllWaits = 0;
    for (auto _ : state) {
        const std::filesystem::path data =
            std::filesystem::temp_directory_path() / ("emberlode-bench-startup-" + std::to_string(run++));
        std::filesystem::remove_all(data);
        const auto started = std::chrono::steady_clock::now();
        bool reached = false;
        {
            Engine::WorldOptions options;
            options.dataPath = data;
            auto clock = std::make_unique<Engine::RealClock>();
            const Engine::RealClock& pacing = *clock;
            options.clock = std::move(clock);
            Engine::World world(std::move(options));
            world.time().targetFrameRate = -1;
            Emberlode::ComposeApplication(world, *servers.settings);
            world.preferences().SetInt(Global::PlayerPrefKeys::SkipLogin, 1);
            world.Boot(Global::SceneName::InitGame);
            const auto deadline = started + std::chrono::seconds(60);
            while (!(reached = InTheGame(world)) && std::chrono::steady_clock::now() < deadline)
                world.RunFrame();
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            state.SetIterationTime(seconds - kFullBarWaitSeconds - pacing.PacingSleepSeconds());
            pacedSleep += pacing.PacingSleepSeconds();
            wallLessAllWaits += seconds - kAllWaitsSeconds;
            state.counters["frames"] = static_cast<double>(world.time().frameCount);
            // What the road did: the bundles it opened, the documents it read, the scenes it built.
            const Engine::World::LoadCounts& counts = world.loadCounts();
            state.counters["bundles opened"] = counts.bundlesOpened;
            state.counters["documents read"] = counts.documentsRead;
            state.counters["scenes built"] = counts.scenesBuilt;
        }
        std::filesystem::remove_all(data);
        if (!reached) {
            state.SkipWithError("the main game was not reached within 60 s");
            return;
        }
    }
    // Milliseconds a run, averaged: the sleeps that held the frame rate, and the wall time less the
    // fixed 2.8 s of waits.
    state.counters["paced sleep ms"] =
        benchmark::Counter(pacedSleep * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["wall less 2.8 s ms"] =
        benchmark::Counter(wallLessAllWaits * 1e3, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartToTheMainGame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
