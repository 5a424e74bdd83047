// Many seeded boss fights at once, headless: one fight harness a thread, each with its own world
// (and so its own random streams and battle objects) and its own copy of the documents, nothing
// shared but the seed counter. The fights are those of `kFights` seeds; every run checks each
// seed's outcome against the same seeds run one by one on one thread.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/battle/logic/BenchPlayer.h"

#include "battle/logic/director/HeadlessFight.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/skills/SkillManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

using namespace Brennic;
using Game::Logic::HeadlessFight;

constexpr int kFights = 10000;

using Bench::Player;
using Bench::ReadSample;

// What a fight came to, compared seed by seed.
struct Outcome {
    int ticks = 0;
    bool isPlayerWin = false;
    int64_t dealt = 0;
    int64_t taken = 0;
    bool operator==(const Outcome&) const = default;
};

// One thread's harness: its world, its documents and the director's battle objects.
class Fighter {
public:
    Fighter()
        : config(Server::ConfigAll::Parse(ReadSample("data/config/config.json"))),
          skills(Server::SkillManager::Parse(ReadSample("data/skills/SkillManager.json"))),
          world(Options()) {
        config.PrepareData();
        fight = std::make_unique<HeadlessFight>(config, skills, Player());
    }
    ~Fighter() { fight.reset(); }

    // The boss fight of stage 1010 (its wave of four) against the five heroes, seeded with `seed`.
    Outcome Run(int seed) {
        HeadlessFight::Setup setup;
        setup.mode = Game::Define::BattleState::BossLoop;
        setup.areaStage = 1010;
        setup.formation = {"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"};
        setup.battleSeed = static_cast<uint64_t>(seed);
        setup.rulesSeed = static_cast<uint64_t>(seed) * 7 + 1;
        const HeadlessFight::Result result = fight->Run(setup);
        Outcome outcome;
        if (!result.finished || result.fights.empty())
            return outcome;
        outcome.ticks = result.fights.back().outcome.ticks;
        outcome.isPlayerWin = result.fights.back().outcome.isPlayerWin;
        for (const auto& fighter : result.fights.back().fighters) {
            outcome.dealt += fighter.report.TotalDamageDeal;
            outcome.taken += fighter.report.TotalDamageTaken;
        }
        return outcome;
    }

private:
    static Engine::WorldOptions Options() {
        Engine::WorldOptions options;
        options.clock = std::make_unique<Engine::ManualClock>();
        options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-fights";
        return options;
    }

    Server::ConfigAll config;
    Server::SkillManager skills;
    Engine::World world;
    std::unique_ptr<HeadlessFight> fight;
};

// Runs the seeds 1..kFights on `threads` threads, each taking the next seed when its fight ends.
std::vector<Outcome> RunAll(int threads, int64_t& ticks) {
    std::vector<Outcome> outcomes(kFights);
    std::atomic<int> next{0};
    std::atomic<int64_t> total{0};
    auto work = [&] {
        Fighter fighter;
        int64_t mine = 0;
        for (int i = next.fetch_add(1); i < kFights; i = next.fetch_add(1)) {
            outcomes[static_cast<size_t>(i)] = fighter.Run(i + 1);
            mine += outcomes[static_cast<size_t>(i)].ticks;
        }
        total += mine;
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();
    ticks = total.load();
    return outcomes;
}

const std::vector<Outcome>& OneByOne() {
    static const std::vector<Outcome> outcomes = [] {
        int64_t ticks = 0;
        return RunAll(1, ticks);
    }();
    return outcomes;
}

double gOneThreadRate = 0;

void BM_ManyFights(benchmark::State& state) {
    const Engine::Log::Capture quiet;  // the harness's own lines (no analytics service here)
    const int threads = static_cast<int>(state.range(0));
    const std::vector<Outcome>& expected = OneByOne();
    int64_t ticks = 0;
    int64_t fights = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const std::vector<Outcome> outcomes = RunAll(threads, ticks);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        fights += kFights;
        if (outcomes != expected) {
            state.SkipWithError("a seed's fight differs from the same seed run one by one");
            return;
        }
        if (std::count_if(outcomes.begin(), outcomes.end(), [](const Outcome& o) { return o.ticks == 0; }))
            state.SkipWithError("a fight did not finish");
    }
    const double rate = static_cast<double>(fights) / seconds;
    if (threads == 1)
        gOneThreadRate = rate;
    state.counters["threads"] = threads;
    state.counters["fights/s"] = rate;
    state.counters["ticks/fight"] = static_cast<double>(ticks) / kFights;
    if (gOneThreadRate > 0)
        state.counters["x one thread"] = rate / gOneThreadRate;
}

void Threads(benchmark::internal::Benchmark* b) {
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    for (int threads = 1; threads < cores; threads *= 2)
        b->Arg(threads);
    b->Arg(cores);
}
BENCHMARK(BM_ManyFights)->Apply(Threads)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
