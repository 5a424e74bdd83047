// Cost of the world's frame loop per component, against a bare virtual call, and of destroying
// objects and unloading scenes as the counts grow.

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include <benchmark/benchmark.h>

#include "platform/core/Awaitables.h"
#include "platform/core/World.h"

namespace {
std::atomic<long long> gAllocations{0};
long long AllocationCount() {
    return gAllocations.load(std::memory_order_relaxed);
}
}  // namespace

// The program's operator new, replaced so that a benchmark can report what one frame allocates.
// Never inlined: the compiler would otherwise pair its malloc with the callers' deletes.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

// The yardstick: one virtual call per object, objects allocated one by one as components are.
// Declared outside the file's private namespace, not final and with its body out of line, so that
// the compiler can neither see every class nor inline the call: each object costs a dispatch
// through its vtable and a call, as a component's Update does.
namespace Bench {
struct Base {
    virtual ~Base() = default;
    virtual void Update() = 0;
};
struct Counter : Base {
    int ticks = 0;
    [[gnu::noinline]] void Update() override;
};
void Counter::Update() {
    ++ticks;
}
}  // namespace Bench

namespace {
using namespace Engine;
using Bench::Base;
using Bench::Counter;

std::unique_ptr<World> NewWorld() {
    WorldOptions options;
    options.clock = std::make_unique<ManualClock>();
    options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-core";
    return std::make_unique<World>(std::move(options));
}

// Reports the time per component and the allocations per frame of a benchmark whose iterations are
// frames over `count` components.
void ReportPerComponent(benchmark::State& state, long long count, long long allocationsBefore) {
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - allocationsBefore) / static_cast<double>(state.iterations());
}

void BM_BareVirtualCall(benchmark::State& state) {
    const auto count = state.range(0);
    std::vector<std::unique_ptr<Base>> objects;
    for (long long i = 0; i < count; ++i)
        objects.push_back(std::make_unique<Counter>());
    for (auto _ : state) {
        for (auto& object : objects)
            object->Update();
        benchmark::ClobberMemory();
    }
    ReportPerComponent(state, count, AllocationCount());
}
BENCHMARK(BM_BareVirtualCall)->Arg(1000)->Arg(100000);

struct Ticking : Component {
    int ticks = 0;

protected:
    void Update() override { ++ticks; }
};

struct Quiet : Component {
    int value = 0;
};

// One frame over `count` objects, each carrying a component of type C.
template <class C>
void BM_Frame(benchmark::State& state) {
    const auto count = state.range(0);
    auto world = NewWorld();
    for (long long i = 0; i < count; ++i)
        GameObject::Create("object").AddComponent<C>();
    world->RunFrame();
    const long long before = AllocationCount();
    for (auto _ : state)
        world->RunFrame();
    ReportPerComponent(state, count, before);
}
BENCHMARK(BM_Frame<Ticking>)->Name("BM_FrameWithUpdate")->Arg(1000)->Arg(100000);
BENCHMARK(BM_Frame<Quiet>)->Name("BM_FrameWithoutUpdate")->Arg(1000)->Arg(100000);

Task<void> WaitForever(const bool& stop) {
    while (!stop)
        co_await NextFrame();
}

Task<void> WaitForFlag(const bool& stop) {
    co_await WaitUntil([&stop] { return stop; });
}

void BM_FrameWithIdleComponentsAndPendingTasks(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    auto world = NewWorld();
    for (int i = 0; i < count; ++i)
        GameObject::Create("idle").AddComponent<Ticking>();
    bool stop = false;
    std::vector<Task<void>> tasks;
    for (int i = 0; i < count / 2; ++i) {
        tasks.push_back(WaitForever(stop));
        tasks.push_back(WaitForFlag(stop));
    }
    world->RunFrame();
    const long long before = AllocationCount();
    for (auto _ : state)
        world->RunFrame();
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    stop = true;
    world->RunFrame();
}
BENCHMARK(BM_FrameWithIdleComponentsAndPendingTasks)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Destroys `count` root objects one by one in creation order; their destroys take effect in the
// frame that follows.
void BM_DestroyObjectsOneByOne(benchmark::State& state) {
    const auto count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = NewWorld();
        std::vector<GameObject*> objects;
        for (long long i = 0; i < count; ++i)
            objects.push_back(&GameObject::Create("object"));
        state.ResumeTiming();
        for (GameObject* object : objects)
            world->Destroy(*object);
        world->RunFrame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_DestroyObjectsOneByOne)->Arg(1000)->Arg(64000)->Unit(benchmark::kMillisecond);

// Unloads an additive scene of `count` root objects.
void BM_UnloadScene(benchmark::State& state) {
    const auto count = state.range(0);
    for (auto _ : state) {
        state.PauseTiming();
        auto world = NewWorld();
        world->RegisterScene("s_many", [count] {
            for (long long i = 0; i < count; ++i)
                GameObject::Create("object").AddComponent<Quiet>();
        });
        world->LoadSceneAsync("s_many", LoadSceneMode::Additive);
        world->RunFrame();
        state.ResumeTiming();
        world->UnloadSceneAsync("s_many");
        world->RunFrame();
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(64000)->Unit(benchmark::kMillisecond);

}  // namespace
