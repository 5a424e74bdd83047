#pragma once

#include <cstdint>

namespace Brennic::Game::Logic {

// A fighter's totals for the combat report. The damage and healing code adds to them; the fighter's
// reset clears them unless the report must survive the fight's closing steps. The totals are 64-bit
// so that a long fight never wraps them.
struct CharacterReport {
    int64_t TotalDamageDeal = 0;
    int64_t TotalHeal = 0;
    int64_t TotalDamageTaken = 0;

    void ResetData() { *this = CharacterReport(); }
};

}  // namespace Brennic::Game::Logic
