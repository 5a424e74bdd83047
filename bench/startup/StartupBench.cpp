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
#include <sched.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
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
    bool apart = false;  // on cores of their own
};

// The cores the run may use, split when there are two or more: the client (this thread and the
// threads it starts) keeps the first, the local servers take the others, as a device and the servers
// it talks to would. With one core they share it.
struct Cores {
    cpu_set_t client;
    cpu_set_t servers;
    bool split = false;
};

Cores SplitCores() {
    Cores cores;
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < 2)
        return cores;
    CPU_ZERO(&cores.client);
    cores.servers = allowed;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &cores.client);
            CPU_CLR(cpu, &cores.servers);
            break;
        }
    }
    cores.split = true;
    return cores;
}

Servers& LocalServers() {
    static Servers servers = [] {
        Servers made;
        const std::filesystem::path out =
            std::filesystem::temp_directory_path() / "emberlode-bench-startup-servers";
        // The servers' process inherits the affinity of the thread that starts it.
        const Cores cores = SplitCores();
        const bool serversMoved =
            cores.split && sched_setaffinity(0, sizeof cores.servers, &cores.servers) == 0;
        made.process = std::make_unique<Engine::Testing::PeerProcess>(
            std::vector<std::string>{"node", (Engine::Testing::DevServerDir() / "devserver.js").string(),
                                     "--out", out.string(), "--control", "stdin"});
        if (cores.split)
            made.apart = sched_setaffinity(0, sizeof cores.client, &cores.client) == 0 && serversMoved;
        const std::optional<std::string> file =
            made.process->WaitForLine("SETTINGS ", std::chrono::seconds(30));
        if (file && made.process->WaitForLine("READY", std::chrono::seconds(30)))
            made.settings = Emberlode::ReadDeploymentSettings(file->substr(9));
        return made;
    }();
    return servers;
}

// The processor time the servers' process has used so far, all its threads, in seconds (0 when it
// cannot be read).
double ServersCpuSeconds(const Servers& servers) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(servers.process->Pid()) + "/task";
    std::error_code ec;
    double total = 0;
    for (std::filesystem::directory_iterator it(tasks, ec), end; !ec && it != end; it.increment(ec)) {
        std::ifstream stat(it->path() / "schedstat");
        long long onCpuNanoseconds = 0;
        if (stat >> onCpuNanoseconds)
            total += static_cast<double>(onCpuNanoseconds) * 1e-9;
    }
    return total;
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
    double serversCpu = 0;
    for (auto _ : state) {
        const double serversCpuBefore = ServersCpuSeconds(servers);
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
        // A servers' process that has gone reads as 0: nothing is counted for its run.
        serversCpu += std::max(0.0, ServersCpuSeconds(servers) - serversCpuBefore);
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
    // The servers' own work in a run (their processor time, the 2 s at the full bar included): on one
    // core it falls in the client's time.
    state.counters["servers cpu ms"] =
        benchmark::Counter(serversCpu * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["servers apart"] = servers.apart ? 1 : 0;
}
BENCHMARK(BM_ColdStartToTheMainGame)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
