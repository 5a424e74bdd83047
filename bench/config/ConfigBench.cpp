// Reading and indexing a configuration document of realistic size: the sample in data/config with
// every table's rows repeated (keys made unique) until the text is about 5 MB.

#include <benchmark/benchmark.h>

#include <boost/json.hpp>
#include <fstream>
#include <sstream>
#include <string>
#include <type_traits>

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

// The whole download step: parse, read the 67 tables, build the 67 indexes.
void BM_ReadAndIndexDocument(benchmark::State& state) {
    const std::string& text = ScaledDocument();
    for (auto _ : state) {
        ConfigReadResult result = ConfigHolder::ReadDocument(text);
        if (!result.config)
            state.SkipWithError(result.error.c_str());
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
    state.counters["MB"] = static_cast<double>(text.size()) / 1e6;
}
BENCHMARK(BM_ReadAndIndexDocument)->Unit(benchmark::kMillisecond);

// Parsing alone, for comparison.
void BM_ParseOnly(benchmark::State& state) {
    const std::string& text = ScaledDocument();
    for (auto _ : state) {
        boost::json::monotonic_resource arena;
        benchmark::DoNotOptimize(boost::json::parse(text, &arena));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);

// Building the indexes alone.
void BM_PrepareData(benchmark::State& state) {
    ConfigAll config = ConfigAll::Parse(ScaledDocument());
    for (auto _ : state) {
        config.PrepareData();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PrepareData)->Unit(benchmark::kMillisecond);

}  // namespace
