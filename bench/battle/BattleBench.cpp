// Ticks per second of a five-against-five boss fight on the null view, with the fighters' active
// skills and the statuses they put on, the way the battle loop runs it: every fighter's tick in table
// order, the two team counts, then the rest of the frame (the routines of projectiles and skill
// groups). Each finished fight is set up again outside the timing. The allocation counter counts the
// heap allocations made per tick, the chunks the engine's block pools take included.
//
// Then whole fights through the director, headless: an hour of idle waves (its frames, closing
// pauses and walks included) and a 90-second boss fight, in ticks per second of wall time, with the
// heap blocks still live at the end of each idle wave.

// The counting operator new below hands out malloc memory that the matching operator delete frees;
// g++ cannot see that they belong together where the library's allocators inline them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/battle/logic/BenchPlayer.h"

#include "battle/logic/director/CoreManager.h"
#include "battle/logic/director/HeadlessFight.h"
#include "battle/logic/ground/BattleRandom.h"
#include "battle/logic/ground/LogicCorountineService.h"
#include "battle/logic/ground/NullViewManager.h"
#include "model/battle/ConfigManager.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "model/skills/SkillManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "server/rules/Utilities.h"

namespace {

std::atomic<uint64_t> gAllocations{0};
std::atomic<uint64_t> gFrees{0};

}  // namespace

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    if (p)
        gFrees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    if (p)
        gFrees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
// The engine's block pools take their chunks aligned: counted too, so that a pool that grows shows.
void* operator new(std::size_t size, std::align_val_t alignment) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t align = static_cast<std::size_t>(alignment);
    if (void* p = std::aligned_alloc(align, size ? (size + align - 1) / align * align : align))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p, std::align_val_t) noexcept {
    if (p)
        gFrees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    if (p)
        gFrees.fetch_add(1, std::memory_order_relaxed);
    std::free(p);
}

namespace {

using namespace Brennic;
using Game::Define::IdTeam;

using Bench::Player;
using Bench::ReadSample;

Game::Model::CharacterInfo Enemy(const char* id) {
    Game::Model::CharacterInfo info;
    info.CharacterId = id;
    info.Level = 35;
    info.Star = 1;
    info.ScaleBoss = 1;
    return info;
}

// One world with the battle scene's objects and the documents, fighting fight after fight.
class Arena {
public:
    explicit Arena(std::unique_ptr<Game::View::IViewManager> view)
        : config(Server::ConfigAll::Parse(ReadSample("data/config/config.json"))),
          skills(Server::SkillManager::Parse(ReadSample("data/skills/SkillManager.json"))),
          player(Player()),
          world(Options()),
          view_(std::move(view)) {
        config.PrepareData();
        Game::Model::ConfigManager::SetDataConfigsSource([this] { return &config; });
        Engine::GameObject::Create("Setting/ConfigManager").AddComponent<Game::Model::ConfigManager>();
        Engine::GameObject::Create("LogicCorountineService")
            .AddComponent<Game::Logic::LogicCorountineService>();
        core = &Engine::GameObject::Create("CoreManager").AddComponent<Game::Logic::CoreManager>();
        world.RunFrame();
        core->Setup(*view_, {&config, &skills, &player});
    }

    // What the fighters play: normal attacks only, their active skills (and the statuses these put
    // on) as well, or their passive skills too.
    enum class Play { NormalAttacks, Skills, Passives };

    void NewFight(uint64_t seed, Play play = Play::Passives) {
        core->RemoveAllCharacter();
        core->SpawnPlayerCharacter({"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"});
        core->SpawnEnemyCharacter(
            {Enemy("CB01"), Enemy("CH02"), Enemy("CH01"), Enemy("CB02"), Enemy("LI01")});
        Start(seed, play);
    }

    // The five heroes against the wave of a campaign boss stage (its fighters, levels, stars and
    // boss scales), as the harness's boss fight of that stage meets it.
    void NewBossWaveFight(uint64_t seed, const std::vector<std::optional<Game::Model::CharacterInfo>>& wave) {
        core->RemoveAllCharacter();
        core->SpawnPlayerCharacter({"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"});
        core->SpawnEnemyCharacter(wave);
        Start(seed, Play::Passives);
    }

    void Start(uint64_t seed, Play play) {
        core->StateBattle(Game::Define::BattleState::BossLoop);
        core->InitDataCharacter();
        // The start of a fight runs every skill cooldown.
        for (auto& [id, character] : core->GetCurrentCharacters()) {
            character->ResetCooldownSkill(true);
            if (play != Play::Passives) {
                character->UnRegisterAllPassiveSkill();
                character->Model.ListPassiveSkill.clear();
            }
            if (play == Play::NormalAttacks)
                character->CharacterComponentStatus().cantPlaySkill = 1;
        }
        Game::Logic::BattleRandom::Current().InitState(seed);
        Rpg::Utils::Utilities::Rng().InitState(seed + 1);
    }

    // One tick and the rest of its frame; false once the fight is decided.
    bool Tick() {
        for (auto& [id, character] : core->GetCurrentCharacters())
            character->UpdateBattle();
        const auto living = core->CountLivingByTeam();
        const bool going = living.player > 0 && living.enemy > 0;
        world.RunFrame();
        return going;
    }

private:
    static Engine::WorldOptions Options() {
        Engine::WorldOptions options;
        options.clock = std::make_unique<Engine::ManualClock>();
        options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-battle";
        return options;
    }

    Server::ConfigAll config;
    Server::SkillManager skills;
    Server::SaveModel::User player;
    Engine::World world;
    std::unique_ptr<Game::View::IViewManager> view_;

public:
    const Server::ConfigAll& Config() const { return config; }
    Game::Logic::CoreManager* core = nullptr;
};

// A view that takes every command and shows nothing: what building the commands costs.
class ListeningView final : public Game::View::NullViewManager {
public:
    bool ListensToActions() const override { return true; }
    void DoAction(const Game::Model::ActionBase& action) override { benchmark::DoNotOptimize(&action); }
};

void RunFights(benchmark::State& state, std::unique_ptr<Game::View::IViewManager> view,
               Arena::Play play = Arena::Play::Passives) {
    Arena arena(std::move(view));
    uint64_t seed = 1;
    arena.NewFight(seed, play);
    // Warm: the reused storage has grown to what a fight needs.
    for (int tick = 0; tick < 3000; ++tick)
        if (!arena.Tick())
            arena.NewFight(++seed, play);
    arena.NewFight(++seed, play);
    uint64_t ticks = 0;
    uint64_t fights = 0;
    const uint64_t allocationsBefore = gAllocations.load();
    uint64_t setupAllocations = 0;
    for (auto _ : state) {
        ++ticks;
        if (!arena.Tick()) {
            state.PauseTiming();
            const uint64_t before = gAllocations.load();
            arena.NewFight(++seed, play);
            setupAllocations += gAllocations.load() - before;
            ++fights;
            state.ResumeTiming();
        }
    }
    const uint64_t allocations = gAllocations.load() - allocationsBefore - setupAllocations;
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
    state.counters["allocs/tick"] = static_cast<double>(allocations) / static_cast<double>(ticks);
    state.counters["ticks/fight"] = fights ? static_cast<double>(ticks) / static_cast<double>(fights) : 0.0;
}

// With skills, statuses and passives: the fight as the game plays it.
void BM_FiveAgainstFiveTickNullView(benchmark::State& state) {
    RunFights(state, std::make_unique<Game::View::NullViewManager>());
}
BENCHMARK(BM_FiveAgainstFiveTickNullView)->Unit(benchmark::kMicrosecond);

void BM_FiveAgainstFiveTickNormalAttacks(benchmark::State& state) {
    RunFights(state, std::make_unique<Game::View::NullViewManager>(), Arena::Play::NormalAttacks);
}
BENCHMARK(BM_FiveAgainstFiveTickNormalAttacks)->Unit(benchmark::kMicrosecond);

void BM_FiveAgainstFiveTickSkillsAndStatuses(benchmark::State& state) {
    RunFights(state, std::make_unique<Game::View::NullViewManager>(), Arena::Play::Skills);
}
BENCHMARK(BM_FiveAgainstFiveTickSkillsAndStatuses)->Unit(benchmark::kMicrosecond);

void BM_FiveAgainstFiveTickListeningView(benchmark::State& state) {
    RunFights(state, std::make_unique<ListeningView>());
}
BENCHMARK(BM_FiveAgainstFiveTickListeningView)->Unit(benchmark::kMicrosecond);

// The documents and a world of its own for the headless fights.
class Documents {
public:
    Documents()
        : config(Server::ConfigAll::Parse(ReadSample("data/config/config.json"))),
          skills(Server::SkillManager::Parse(ReadSample("data/skills/SkillManager.json"))) {
        config.PrepareData();
    }
    Server::ConfigAll config;
    Server::SkillManager skills;
};

Engine::WorldOptions HeadlessWorld() {
    Engine::WorldOptions options;
    options.clock = std::make_unique<Engine::ManualClock>();
    options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-battle";
    return options;
}

uint64_t LiveBlocks() {
    return gAllocations.load() - gFrees.load();
}

// The sample player with every hero and the main character at level 80: two heroes and the
// dungeon boss then fight the whole 90 seconds, skills and passives included, neither side falling.
Server::SaveModel::User SeasonedPlayer() {
    Server::SaveModel::User user = Player();
    for (auto& [id, card] : user.inventory.characterCards)
        card.level = 80;
    user.mainCharacter.level = 80;
    return user;
}

// One hour of the idle fight (108,000 frames of 1/30 s) at the fifth campaign stage with three
// heroes: wave after wave, each with its walk, its ticks and its closing pause.
void BM_IdleHour(benchmark::State& state) {
    const Documents documents;
    Engine::World world(HeadlessWorld());
    uint64_t ticks = 0;
    uint64_t waves = 0;
    double growth = 0;
    for (auto _ : state) {
        Game::Logic::HeadlessFight fight(documents.config, documents.skills, Player());
        Game::Logic::HeadlessFight::Setup setup;
        setup.areaStage = 1005;
        setup.formation = {"card-CB01", "card-CH02", "card-CB02"};
        setup.waves = 1 << 30;
        setup.maxFrames = 30 * 3600;
        setup.keepFights = false;
        // Live heap blocks at the closing steps of the 10th wave and of the last one.
        uint64_t atTenth = 0;
        uint64_t atLast = 0;
        int wave = 0;
        setup.onFight = [&](const Game::Logic::HeadlessFight::Fight&) {
            ++wave;
            if (wave == 10)
                atTenth = LiveBlocks();
            atLast = LiveBlocks();
        };
        const auto result = fight.Run(setup);
        ticks += static_cast<uint64_t>(result.Ticks());
        waves += static_cast<uint64_t>(result.fightCount);
        growth = wave > 10 ? (static_cast<double>(atLast) - static_cast<double>(atTenth)) / (wave - 10) : 0;
    }
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
    state.counters["waves/hour"] = static_cast<double>(waves) / static_cast<double>(state.iterations());
    state.counters["live blocks/wave"] = growth;
}
BENCHMARK(BM_IdleHour)->Unit(benchmark::kMillisecond);

// A boss fight that lasts its whole 90 seconds: two heroes against the dungeon boss, which comes
// back a level higher at each fall, to the time-out (2,700 ticks); request, entrance, walk and
// closing pause included.
void BM_BossFight90s(benchmark::State& state) {
    const Documents documents;
    Engine::World world(HeadlessWorld());
    uint64_t ticks = 0;
    // The same seeds each time: the same fight, which the heroes hold to its end.
    for (auto _ : state) {
        Game::Logic::HeadlessFight fight(documents.config, documents.skills, SeasonedPlayer());
        Game::Logic::HeadlessFight::Setup setup;
        setup.mode = Game::Define::BattleState::Dungeon;
        setup.dungeonBossId = "DB01";
        setup.formation = {"card-EH01", "card-LI01"};
        const auto result = fight.Run(setup);
        ticks += static_cast<uint64_t>(result.Ticks());
    }
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
    state.counters["ticks/fight"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BossFight90s)->Unit(benchmark::kMillisecond);

// The boss fight of campaign stage 1005 (the five heroes against its wave of four), whole through
// the harness: the request, the entrance, the walk, the ticks and the closing pause, per tick; and
// the bare ticks of the same fighters, for the harness's share.
constexpr int kBossStage = 1005;
const std::vector<std::string> kFive = {"card-CB02", "card-CB01", "card-CH02", "card-EH01", "card-LI01"};

std::vector<std::optional<Game::Model::CharacterInfo>> BossWave(const Server::ConfigAll& config, int stage) {
    std::vector<std::optional<Game::Model::CharacterInfo>> wave;
    for (const auto& row : config.WorldMapConfig) {
        if (row.id != stage)
            continue;
        std::stringstream entries(row.listFollowerIdBoss);
        std::string entry;
        while (std::getline(entries, entry, ';')) {
            std::stringstream fields(entry);
            std::string id, level, star, scale;
            std::getline(fields, id, '-');
            std::getline(fields, level, '-');
            std::getline(fields, star, '-');
            std::getline(fields, scale, '-');
            Game::Model::CharacterInfo info;
            info.CharacterId = id;
            info.Level = std::stoi(level);
            info.Star = std::stoi(star);
            info.ScaleBoss = std::stof(scale);
            wave.push_back(info);
        }
    }
    return wave;
}

void BM_BossWaveTick(benchmark::State& state) {
    Arena arena(std::make_unique<Game::View::NullViewManager>());
    const auto wave = BossWave(arena.Config(), kBossStage);
    uint64_t seed = 1;
    arena.NewBossWaveFight(seed, wave);
    uint64_t ticks = 0;
    for (auto _ : state) {
        ++ticks;
        if (!arena.Tick()) {
            state.PauseTiming();
            arena.NewBossWaveFight(++seed, wave);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
}
BENCHMARK(BM_BossWaveTick)->Unit(benchmark::kMicrosecond);

void BM_BossWaveHeadless(benchmark::State& state) {
    const Documents documents;
    Engine::World world(HeadlessWorld());
    Game::Logic::HeadlessFight fight(documents.config, documents.skills, Player());
    uint64_t seed = 1;
    uint64_t ticks = 0;
    uint64_t frames = 0;
    for (auto _ : state) {
        Game::Logic::HeadlessFight::Setup setup;
        setup.mode = Game::Define::BattleState::BossLoop;
        setup.areaStage = kBossStage;
        setup.formation = kFive;
        setup.battleSeed = seed;
        setup.rulesSeed = seed * 7 + 1;
        ++seed;
        const auto result = fight.Run(setup);
        ticks += static_cast<uint64_t>(result.Ticks());
        frames += static_cast<uint64_t>(result.frames);
    }
    // Items are ticks: the time per item is the cost of a tick with the harness's share of it.
    state.SetItemsProcessed(static_cast<int64_t>(ticks));
    state.counters["ticks/fight"] = static_cast<double>(ticks) / static_cast<double>(state.iterations());
    state.counters["frames/fight"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BossWaveHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
