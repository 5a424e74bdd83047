#include "model/config/ConfigAll.h"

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

ConfigAll ParseTables(std::string_view text, bool index) {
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
