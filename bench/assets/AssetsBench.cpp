// Costs on the asset paths a battle and the start screen take: taking a pooled effect while most of
// its pool is busy, playing and ending effects, opening the largest sample bundle and building a
// hero model from it.

#include <benchmark/benchmark.h>

#include <fstream>

#include "framework/assets/HeroModelKinds.h"
#include "framework/effects/EffectManager.h"
#include "framework/effects/EffectObject.h"
#include "framework/icons/IconManager.h"
#include "framework/pools/PoolManager.h"
#include "platform/assets/AssetBundle.h"
#include "platform/core/World.h"

namespace {
using namespace Engine;
using Brennic::External::PoolManager;
using Brennic::External::Effect::EffectManager;
using Brennic::External::Effect::EffectObject;
using Brennic::External::Effect::EffectSetting;

// The kinds, the startup hooks and the scene are registered before Boot, and one frame is run
// after it. The benchmarks then use PoolManager::Instance() and EffectManager::Instance() without
// a null check, so they depend on this order.
std::unique_ptr<World> MakeWorld() {
    WorldOptions options;
    options.clock = std::make_unique<ManualClock>();
    options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-assets";
    auto world = std::make_unique<World>(std::move(options));
    world->RegisterScene("s_empty", [] {});
    EffectManager::RegisterResources(*world);
    Brennic::Game::View::RegisterHeroModelKinds(*world);
    Brennic::Ui::IconManager::RegisterKinds(*world);
    PoolManager::AddStartupHook(*world);
    EffectManager::AddStartupHook(*world);
    world->Boot("s_empty");
    world->RunFrame();
    return world;
}

// The template adds nothing but an EffectObject, so the timings show the cost of pooling and
// playing, not of an effect's content.
TemplatePtr Effect() {
    return MakeTemplate("FX", [](GameObject& root) { root.AddComponent<EffectObject>(); });
}

void BM_TakeFromAPoolWithAllButTheLastBusy(benchmark::State& state) {
    auto world = MakeWorld();
    TemplatePtr fx = Effect();
    PoolManager& pools = *PoolManager::Instance();
    const int size = static_cast<int>(state.range(0));
    pools.Cached<EffectObject>(fx, size);
    // These objects are taken and left active. With a size of 20, 19 stay busy and each timed pass
    // takes the one left, then switches it off so that the next pass can take it again; the
    // switching off is timed too.
    for (int i = 0; i < size - 1; ++i)
        pools.GetFreeObject<EffectObject>(fx);
    for (auto _ : state) {
        EffectObject* taken = pools.GetFreeObject<EffectObject>(fx);
        taken->gameObject().SetActive(false);
        benchmark::DoNotOptimize(taken);
    }
}
BENCHMARK(BM_TakeFromAPoolWithAllButTheLastBusy)->Arg(20)->Unit(benchmark::kNanosecond);

// Ten effects played and stopped within one frame, then the frame: the routines of stopped plays
// are let go by the frame loop.
void BM_PlayAndStopTenEffectsAFrame(benchmark::State& state) {
    auto world = MakeWorld();
    TemplatePtr fx = Effect();
    EffectManager& effects = *EffectManager::Instance();
    effects.Cached(fx, 10);
    std::vector<EffectObject*> played(10);
    for (auto _ : state) {
        for (EffectObject*& effect : played)
            effect = effects.PlayWithHandle(fx, EffectSetting(Vector3(1, 0, 2)));
        // Stopping starts only after all ten have been played, so ten effects are in use at once,
        // as many as were cached above.
        for (EffectObject* effect : played)
            effect->OffAnim();
        world->RunFrame();
    }
    // Items are effects, not frames: 100 iterations count as 1,000 items.
    state.SetItemsProcessed(state.iterations() * 10);
}
BENCHMARK(BM_PlayAndStopTenEffectsAFrame)->Unit(benchmark::kMicrosecond);

// Reads the whole file as raw bytes from the source tree fixed at build time. A file that cannot
// be opened gives an empty string, not an error.
std::string ReadSample(const std::string& bundle) {
    std::ifstream in(std::filesystem::path(EMBERLODE_SOURCE_DIR) / "data" / "bundles" / bundle,
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void BM_OpenTheIconBundle(benchmark::State& state) {
    auto world = MakeWorld();
    const std::string bytes = ReadSample("icons");
    // The file is read before the loop, so disk access is not timed; each pass covers parsing the
    // bytes and releasing the bundle it made.
    for (auto _ : state) {
        auto bundle = AssetBundle::Read(bytes, "icons");
        benchmark::DoNotOptimize(bundle);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_OpenTheIconBundle)->Unit(benchmark::kMicrosecond);

void BM_BuildAHeroModel(benchmark::State& state) {
    auto world = MakeWorld();
    auto bundle = AssetBundle::Read(ReadSample("heroes/lh01"), "heroes/lh01");
    TemplatePtr hero = bundle->LoadTemplate("PRB_LH01");
    // The bundle and template are loaded once; a pass times one instantiation and its immediate
    // destruction, which keeps models from piling up in the world.
    for (auto _ : state) {
        GameObject& made = Instantiate(hero);
        world->DestroyImmediate(made);
    }
}
BENCHMARK(BM_BuildAHeroModel)->Unit(benchmark::kMicrosecond);

}  // namespace
