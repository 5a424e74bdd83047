#include "model/config/ConfigAll.h"

#include <boost/json.hpp>

#include "model/config/ConfigError.h"
#include "model/config/ConfigTableReader.h"

namespace Brennic::Server {

ConfigAll ConfigAll::Read(const boost::json::value& document) {
    const boost::json::object* tables = document.if_object();
    if (!tables)
        throw ConfigError("expected a JSON object of tables, got " + ConfigReading::KindOf(document));
    ConfigAll config;
#define BRENNIC_CONFIG_READ(Table, Group) ConfigReading::ReadTable(*tables, config.Table);
    BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_READ)
#undef BRENNIC_CONFIG_READ
    return config;
}

ConfigAll ConfigAll::Parse(std::string_view text) {
    boost::json::monotonic_resource arena;
    const boost::json::value document = [&] {  // built in the arena, never copied out of it
        try {
            return Engine::Json::detail::ParseText(text, &arena);
        } catch (const Engine::Json::SyntaxError& error) {
            throw ConfigError("not valid JSON at offset " + std::to_string(error.Offset()) + ": " +
                              error.Detail());
        }
    }();
    return Read(document);
}

void ConfigAll::PrepareData() {
#define BRENNIC_CONFIG_BUILD(Table, Group) Table##Ref.Build(Table);
    BRENNIC_CONFIG_TABLES(BRENNIC_CONFIG_BUILD)
#undef BRENNIC_CONFIG_BUILD
}

}  // namespace Brennic::Server
