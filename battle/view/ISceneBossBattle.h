#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/battle/BattleDefine.h"
#include "platform/core/Singleton.h"

namespace Brennic::Game::View {

class IPlayerViewInfo;

// The boss-battle screen as the battle view sees it: its button group and top bar, its team buffs,
// combat powers and stage line, and the skill panels it lends to player fighter views. The screen
// derives from this component and fills in the operations; every default does nothing (no panel is
// lent). `Instance()` is the screen while it is loaded, else null; the newest screen takes it.
// Main thread only.
class ISceneBossBattle
    : public Engine::SingletonComponent<ISceneBossBattle, Engine::SingletonPolicy::TakeOver,
                                        Engine::SingletonLifetime::Scene> {
public:
    // Shows or hides the button group and the top bar.
    virtual void ActiveGroupButton(bool /*isActive*/) {}
    // Shows the group and bar, starts the battle clock, shows both sides' team buffs and combat
    // powers and the stage or floor line (`info`).
    virtual void InitData(const std::vector<std::string>& /*listBuffIdEnemy*/,
                          const std::vector<std::string>& /*listBuffIdPlayer*/,
                          Define::BattleState /*battleState*/, int64_t /*playerCp*/, int64_t /*enemyCp*/,
                          int /*info*/) {}
    // The first panel whose object name begins with "Free", renamed "Using"; null when none is free.
    virtual IPlayerViewInfo* InitPlayerView() { return nullptr; }
    // Lifts the hero's card above the dimmed screen during a skill highlight, and puts it back.
    virtual void StartCinematicSkill(const std::string& /*playerId*/) {}
    virtual void EndCinematicSkill(const std::string& /*playerId*/) {}
};

}  // namespace Brennic::Game::View
