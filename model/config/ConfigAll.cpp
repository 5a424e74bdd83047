#include "model/config/ConfigAll.h"

#include <optional>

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
        throw ConfigError("not valid JSON at offset " + std::to_string(error.Offset()) + ": " +
                          error.Detail());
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
