#include "model/config/ConfigAll.h"

#include <iterator>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "model/config/ConfigError.h"
#include "model/config/ConfigTableReader.h"

namespace Brennic::Server {

namespace {

// Reads every table in order; with `index`, builds each table's index as soon as its rows are read
// (while they are in cache), keeping the first repeated key for after the read, so that the
// outcome is that of a read followed by PrepareData.
ConfigAll ReadTables(const Engine::Json::Value& document, bool index) {
    if (!document.IsObject())
        throw ConfigError("expected a JSON object of tables, got " + ConfigReading::KindOf(document));
    ConfigAll config;
    std::optional<ConfigError> repeatedKey;
#define BRENNIC_CONFIG_READ(Table, Group)             \
    ConfigReading::ReadTable(document, config.Table); \
    if (index && !repeatedKey) {                      \
        try {                                         \
            config.Table##Ref.Build(config.Table);    \
        } catch (const ConfigError& error) {          \
            repeatedKey = error;                      \
        }                                             \
    }
    BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_READ)
#undef BRENNIC_CONFIG_READ
    if (repeatedKey)
        throw *repeatedKey;
    return config;
}

// The common road: the tables read straight from the text by the flat reader, each indexed (with
// `index`) as soon as its rows are read. Nothing when the flat reader gives up or a key repeats: the
// full read then gives the outcome, the same tables or the error that names the fault.
std::optional<ConfigAll> ReadFlat(std::string_view text, bool index) {
    ConfigAll config;
    Engine::Json::FlatTable tables[] = {
#define BRENNIC_CONFIG_FLAT(Table, Group) ConfigReading::FlatTableOf(config.Table),
        BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_FLAT)
#undef BRENNIC_CONFIG_FLAT
    };
    if (index) {
        std::size_t i = 0;
#define BRENNIC_CONFIG_FLAT_INDEX(Table, Group)              \
    tables[i].context = &config;                             \
    tables[i++].finish = [](void* context) {                 \
        ConfigAll& read = *static_cast<ConfigAll*>(context); \
        try {                                                \
            read.Table##Ref.Build(read.Table);               \
            return true;                                     \
        } catch (const ConfigError&) {                       \
            return false;                                    \
        }                                                    \
    };
        BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_FLAT_INDEX)
#undef BRENNIC_CONFIG_FLAT_INDEX
    }
    if (!Engine::Json::ReadFlatTables(text, tables, std::size(tables)))
        return std::nullopt;
    return config;
}

ConfigAll ParseTables(std::string_view text, bool index) {
    if (std::optional<ConfigAll> config = ReadFlat(text, index))
        return std::move(*config);
    try {
        const Engine::Json::Document document(text);
        return ReadTables(document.Root(), index);
    } catch (const Engine::Json::SyntaxError& error) {
        // A number beyond every range is a fault of one cell: name its table, row and column.
        const std::vector<Engine::Json::PathStep>& where = error.Where();
        const auto* table = where.empty() ? nullptr : std::get_if<std::string>(&where[0]);
        if (!table)
            throw ConfigError("not valid JSON at offset " + std::to_string(error.Offset()) + ": " +
                              error.Detail());
        const auto* row = where.size() > 1 ? std::get_if<std::size_t>(&where[1]) : nullptr;
        std::string column;
        if (row) {
            column = Engine::Json::FormatPath({where.begin() + 2, where.end()});
            if (!column.empty() && column.front() == '.')
                column.erase(0, 1);
        }
        throw ConfigError(*table, row ? std::optional(*row) : std::nullopt, std::move(column),
                          error.Detail() + " (offset " + std::to_string(error.Offset()) + ")");
    }
}

}  // namespace

ConfigAll ConfigAll::Read(const Engine::Json::Value& document) {
    return ReadTables(document, false);
}

ConfigAll ConfigAll::Parse(std::string_view text) {
    return ParseTables(text, false);
}

ConfigAll ConfigAll::ParseAndPrepare(std::string_view text) {
    return ParseTables(text, true);
}

void ConfigAll::PrepareData() {
#define BRENNIC_CONFIG_BUILD(Table, Group) Table##Ref.Build(Table);
    BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_BUILD)
#undef BRENNIC_CONFIG_BUILD
}

}  // namespace Brennic::Server
