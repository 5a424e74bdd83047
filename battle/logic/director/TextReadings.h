#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/SlotMap.h"

namespace Brennic::Game::Logic {

// What one reading of the configuration's text columns (a hero list, a bonus list) made of each text
// it was given, kept by the text: a director reads the same stage and team-buff rows fight after
// fight. The reading must depend on the text alone. A reading that throws keeps nothing, so it throws
// again the next time. References stay valid while the readings live. Main thread only.
template <class Reading>
class TextReadings {
public:
    template <class Read>
    const Reading& Of(std::string_view text, Read&& read) {
        if (const auto held = readings.find(text); held != readings.end())
            return held->second;
        Reading made = std::invoke(std::forward<Read>(read), text);
        return readings.emplace(std::string(text), std::move(made)).first->second;
    }

private:
    std::unordered_map<std::string, Reading, Engine::StringKeyHash, std::equal_to<>> readings;
};

}  // namespace Brennic::Game::Logic
