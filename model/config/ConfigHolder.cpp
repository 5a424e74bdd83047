/*
 * Turns configuration text into a shared, indexed ConfigAll, or into an error text when the read
 * throws ConfigError.
 */
#include "model/config/ConfigHolder.h"

#include <string_view>

#include "model/config/ConfigError.h"
#include "platform/json/Json.h"

namespace Brennic::Server {

ConfigReadResult ConfigHolder::ReadDocument(std::string_view text) {
    if (Engine::Json::IsAbsent(text))
        return {};
    try {
        auto config = std::make_shared<ConfigAll>(ConfigAll::ParseAndPrepare(text));
        return {std::move(config), {}};
    } catch (const ConfigError& error) {
        return {nullptr, error.what()};
    }
}

ConfigReadResult ConfigHolder::Load(std::string_view text) {
    ConfigReadResult result = ReadDocument(text);
    // Absent text yields neither tables nor an error, so it too leaves the current tables in
    // place.
    if (result.config)
        current = result.config;
    return result;
}

}  // namespace Brennic::Server
