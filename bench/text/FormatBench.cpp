// The composite formatter on texts as the game's texts are: one without placeholders beside the
// copy of the same text, and one with two items.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/text/Format.h"

namespace {

// 62 characters, no placeholder: the formatter's work is the copy.
constexpr const char* kPlain = "Your heroes have gathered loot while you were away. Collect it";

void BM_FormatWithoutPlaceholders(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::Text::Format(kPlain));
}
BENCHMARK(BM_FormatWithoutPlaceholders);

void BM_CopyOfTheSameText(benchmark::State& state) {
    const std::string_view text = kPlain;
    for (auto _ : state)
        benchmark::DoNotOptimize(std::string(text));
}
BENCHMARK(BM_CopyOfTheSameText);

void BM_FormatTwoItems(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            Engine::Text::Format("Stage {0}-{1:D2} cleared in {2:F1} seconds", 3, 7, 42.25));
}
BENCHMARK(BM_FormatTwoItems);

}  // namespace
