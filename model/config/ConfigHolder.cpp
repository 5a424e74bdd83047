#include "model/config/ConfigHolder.h"

#include <string_view>

#include "model/config/ConfigError.h"

namespace Brennic::Server {

namespace {

bool IsJsonNull(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return false;
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1) == "null";
}

}  // namespace

ConfigReadResult ConfigHolder::ReadDocument(std::string_view text) {
    if (IsJsonNull(text))
        return {};
    try {
        auto config = std::make_shared<ConfigAll>(ConfigAll::Parse(text));
        config->PrepareData();
        return {std::move(config), {}};
    } catch (const ConfigError& error) {
        return {nullptr, error.what()};
    }
}

ConfigReadResult ConfigHolder::Load(std::string_view text) {
    ConfigReadResult result = ReadDocument(text);
    if (result.config)
        current = result.config;
    return result;
}

}  // namespace Brennic::Server
