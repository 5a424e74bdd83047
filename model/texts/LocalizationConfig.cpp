/*
 * Turns localisation JSON into rows, testing for an absent text first so that it gets its own
 * exception.
 */
#include "model/texts/LocalizationConfig.h"

#include "platform/json/Json.h"

namespace Brennic::Server {

LocalizationConfig LocalizationConfig::Parse(std::string_view text) {
    if (Engine::Json::IsAbsent(text))
        throw Engine::Json::AbsentDocument();
    return Engine::Json::Parse<LocalizationConfig>(text);
}

}  // namespace Brennic::Server
