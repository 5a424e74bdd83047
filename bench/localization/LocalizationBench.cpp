// Cost of building the text tables and of one text lookup.

#include <benchmark/benchmark.h>

#include <string>

#include "framework/localization/LocalizationManager.h"
#include "model/texts/LocalizationConfig.h"
#include "platform/core/World.h"

namespace {
using Brennic::Ui::LocalizationManager;

// Rows get distinct keys, from STRING_KEY_0 up to the row count less one, and one text repeated in
// all 13 language columns, so 2000 rows hold 26000 texts.
Brennic::Server::LocalizationConfig MakeDocument(int rows) {
    Brennic::Server::LocalizationConfig document;
    for (int i = 0; i < rows; ++i) {
        Brennic::Server::LocalizationConfigData row;
        row.key = "STRING_KEY_" + std::to_string(i);
        const std::string text =
            "A text of moderate length for row " + std::to_string(i) + ", long enough to allocate";
        // A language column left out of this list would keep its default value and make the tables
        // cheaper to build.
        for (auto* column : {&row.english, &row.vietnamese, &row.french, &row.portuguese, &row.spanish,
                             &row.thai, &row.german, &row.japanese, &row.chineseSimplified,
                             &row.chineseTraditional, &row.korean, &row.indonesian, &row.russian}) {
            *column = text;
        }
        document.LocalizationConfigData.push_back(std::move(row));
    }
    return document;
}

Engine::WorldOptions Options() {
    Engine::WorldOptions options;
    options.clock = std::make_unique<Engine::ManualClock>();
    options.dataPath = std::filesystem::temp_directory_path() / "emberlode-bench-localization";
    return options;
}

void BM_BuildTables(benchmark::State& state) {
    Engine::World world(Options());
    const auto document = MakeDocument(static_cast<int>(state.range(0)));
    for (auto _ : state)
        LocalizationManager::Init(&document);
    // Counts rows, not passes: 10 passes over 2000 rows give 20000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildTables)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_GetString(benchmark::State& state) {
    Engine::World world(Options());
    const auto document = MakeDocument(2000);
    // Must come before Instance() is dereferenced, and stays outside the loop so that only lookups
    // are timed.
    LocalizationManager::Init(&document);
    const LocalizationManager& texts = *LocalizationManager::Instance();
    int i = 0;
    // Three keys lie within the 2000 rows and one matches none. The index i++ & 3 takes the four
    // in turn, so a quarter of the lookups miss; another number of keys needs another index rule.
    const std::string keys[] = {"STRING_KEY_7", "STRING_KEY_1999", "STRING_KEY_640", "NO_SUCH_KEY"};
    for (auto _ : state)
        benchmark::DoNotOptimize(texts.GetString(keys[i++ & 3]).size());
}
BENCHMARK(BM_GetString);

}  // namespace
