#pragma once

namespace Brennic::Game::Logic {

// A fighter's totals for the combat report. The damage and healing code adds to them; the fighter's
// reset clears them unless the report must survive the fight's closing steps.
struct CharacterReport {
    int TotalDamageDeal = 0;
    int TotalHeal = 0;
    int TotalDamageTaken = 0;

    void ResetData() { *this = CharacterReport(); }
};

}  // namespace Brennic::Game::Logic
