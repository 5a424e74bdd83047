// Reading and indexing a configuration document of realistic size: the sample in data/config with
// every table's rows repeated (keys made unique) until the text is about 5 MB.

#include <benchmark/benchmark.h>

#include <simdjson.h>
#include <algorithm>
#include <boost/json.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "model/config/ConfigAll.h"
#include "model/config/ConfigHolder.h"

namespace {

using namespace Brennic::Server;

constexpr int kCopies = 75;

// Repeats the rows of one table; copy k of a row gets its key changed so that keys stay unique.
// Tables keyed by an enumeration or a float (a handful of rows of constants) keep one copy.
template <class Row>
void Scale(boost::json::object& document) {
    using Key = ConfigKeyOf<Row>;
    const std::string_view column = ConfigKeyColumn<Row>::name;
    boost::json::array& rows = document.at(ConfigTableName<Row>::value).as_array();
    if constexpr (std::is_same_v<Key, std::string> || std::is_same_v<Key, int>) {
        const boost::json::array original = rows;
        for (int k = 1; k < kCopies; ++k)
            for (const boost::json::value& row : original) {
                boost::json::object copy = row.as_object();
                boost::json::value& key = copy[column];
                if constexpr (std::is_same_v<Key, std::string>)
                    key = std::string(key.as_string()) + "~" + std::to_string(k);
                else
                    key = key.to_number<int>() + k * 1000000;
                rows.emplace_back(std::move(copy));
            }
    }
}

const std::string& ScaledDocument() {
    static const std::string text = [] {
        std::ifstream in(std::string(EMBERLODE_SOURCE_DIR) + "/data/config/config.json", std::ios::binary);
        std::ostringstream sample;
        sample << in.rdbuf();
        boost::json::value document = boost::json::parse(sample.str());
#define SCALE(Table, Group) Scale<ConfigModel::Table>(document.as_object());
        BRENNIC_CONFIG_TABLES(SCALE)
#undef SCALE
        return boost::json::serialize(document);
    }();
    return text;
}

double Best(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}

// Each figure is the best of 15 repetitions; run with --benchmark_enable_random_interleaving=true
// so that the reader and the yardstick share the machine's load alike.
#define CONFIG_BENCHMARK(name) \
    BENCHMARK(name)->Unit(benchmark::kMillisecond)->Repetitions(15)->ComputeStatistics("best", Best)

// The whole download step: parse, read the 67 tables, build the 67 indexes. Dropping the previous
// configuration is not counted.
void BM_ReadAndIndexDocument(benchmark::State& state) {
    const std::string& text = ScaledDocument();
    ConfigReadResult previous;
    for (auto _ : state) {
        ConfigReadResult result = ConfigHolder::ReadDocument(text);
        if (!result.config)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        previous = std::move(result);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
CONFIG_BENCHMARK(BM_ReadAndIndexDocument);

// The yardstick: a simdjson DOM parse of the same bytes (it checks the whole document, as the
// reader must), with one parser kept across iterations as simdjson is meant to be used. The bytes
// come as the reader gets them, a view of a text, so simdjson copies them into its padded buffer.
void BM_SimdjsonDomParse(benchmark::State& state) {
    const std::string& text = ScaledDocument();
    simdjson::dom::parser parser;
    for (auto _ : state) {
        auto document = parser.parse(text.data(), text.size());
        if (document.error())
            state.SkipWithError(simdjson::error_message(document.error()));
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
CONFIG_BENCHMARK(BM_SimdjsonDomParse);

// The same from text that already carries simdjson's padding, so nothing is copied.
void BM_SimdjsonDomParsePadded(benchmark::State& state) {
    const simdjson::padded_string text(ScaledDocument());
    simdjson::dom::parser parser;
    for (auto _ : state) {
        auto document = parser.parse(text);
        if (document.error())
            state.SkipWithError(simdjson::error_message(document.error()));
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
CONFIG_BENCHMARK(BM_SimdjsonDomParsePadded);

// The same with a new parser for each document: its buffers are allocated and first touched every
// time (the reader keeps its parser between documents so as not to pay this).
void BM_SimdjsonDomParseNewParser(benchmark::State& state) {
    const std::string& text = ScaledDocument();
    for (auto _ : state) {
        simdjson::dom::parser parser;
        auto document = parser.parse(text.data(), text.size());
        if (document.error())
            state.SkipWithError(simdjson::error_message(document.error()));
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
CONFIG_BENCHMARK(BM_SimdjsonDomParseNewParser);

// A Boost.JSON DOM parse of the same bytes, for comparison.
void BM_BoostJsonDomParse(benchmark::State& state) {
    const std::string& text = ScaledDocument();
    for (auto _ : state) {
        boost::json::monotonic_resource arena;
        benchmark::DoNotOptimize(boost::json::parse(text, &arena));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
CONFIG_BENCHMARK(BM_BoostJsonDomParse);

// Building the indexes alone.
void BM_PrepareData(benchmark::State& state) {
    ConfigAll config = ConfigAll::Parse(ScaledDocument());
    for (auto _ : state) {
        config.PrepareData();
        benchmark::ClobberMemory();
    }
}
CONFIG_BENCHMARK(BM_PrepareData);

}  // namespace
