// Cost of one frame of the world's loop with many idle components and pending tasks.

#include <benchmark/benchmark.h>

#include "platform/core/Awaitables.h"
#include "platform/core/World.h"

namespace {
using namespace Engine;

struct Idle : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

Task<void> WaitForever(const bool& stop) {
    while (!stop)
        co_await NextFrame();
}

Task<void> WaitForFlag(const bool& stop) {
    co_await WaitUntil([&stop] { return stop; });
}

void BM_FrameWithIdleComponentsAndPendingTasks(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    WorldOptions options;
    options.clock = std::make_unique<ManualClock>();
    options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-core";
    World world(std::move(options));
    for (int i = 0; i < count; ++i)
        GameObject::Create("idle").AddComponent<Idle>();
    bool stop = false;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < count / 2; ++i) {
        tasks.push_back(WaitForever(stop));
        tasks.push_back(WaitForFlag(stop));
    }
    for (auto _ : state)
        world.RunFrame();
    state.SetItemsProcessed(state.iterations());
    stop = true;
    world.RunFrame();
}
BENCHMARK(BM_FrameWithIdleComponentsAndPendingTasks)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
