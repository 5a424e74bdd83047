#include "model/texts/LocalizationConfig.h"

namespace Brennic::Server {

LocalizationConfig LocalizationConfig::Parse(std::string_view text) {
    return Engine::Json::Parse<LocalizationConfig>(text);
}

}  // namespace Brennic::Server
