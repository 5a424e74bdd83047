#pragma once

#include <functional>

#include "platform/core/World.h"

namespace Brennic::Game::Logic {

// The calls the battle logic makes into parts that sit above it (the quest manager, the HUD), as
// hook slots of one world. The owner of each behaviour fills its slot when it starts; an empty slot
// does what its comment says, so a fight runs before those parts exist (and headless). Main thread
// only; a hook that throws is logged by the caller, which goes on.
class BattleSeams final : public Engine::WorldService {
public:
    explicit BattleSeams(Engine::World& /*world*/) {}
    // The slots of the current world.
    static BattleSeams& Current() { return Engine::World::Current().Get<BattleSeams>(); }

    // Brings every campaign quest kind up to date from the player document
    // (QuestManager.UpdateAllCampaignQuestProgress). Empty: nothing.
    std::function<void()> updateAllCampaignQuestProgress;
};

}  // namespace Brennic::Game::Logic
