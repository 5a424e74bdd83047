#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/config/Enums.h"
#include "platform/core/World.h"

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Game::Logic {

// The calls the battle logic makes into parts that sit above it (the quest manager, the HUD, the
// battle view's camera and fighter views, analytics), as hook slots of one world. The owner of each
// behaviour fills its slot when it starts; an empty slot does what its comment says, so a fight runs
// before those parts exist (and headless). Main thread only; a hook that throws is logged by the
// caller, which goes on.
class BattleSeams final : public Engine::WorldService {
public:
    explicit BattleSeams(Engine::World& /*world*/) {}
    // The slots of the current world.
    static BattleSeams& Current() { return Engine::World::Current().Get<BattleSeams>(); }

    // Brings every campaign quest kind up to date from the player document
    // (QuestManager.UpdateAllCampaignQuestProgress). Empty: nothing.
    std::function<void()> updateAllCampaignQuestProgress;
    // Adds to the daily and weekly quests of a kind (QuestManager.UpdateQuestProgress). Empty:
    // nothing.
    std::function<void(Server::Enum::QuestType questType, int numberAcquired)> updateQuestProgress;
    // Shows or hides the HUD's small loading indicator (OverlayMenu.SetSubLoadingState); the HUD
    // fills it while it exists. Empty: nothing.
    std::function<void(bool isActive)> setSubLoadingState;
    // Switches the 3D battle camera on or off (MainCamera.currentCamera). Empty: nothing.
    std::function<void(bool isEnabled)> enableBattleCamera;
    // Re-dresses the fighter view of that id from its model (CharacterView.Change3DModel). Empty:
    // nothing.
    std::function<void(const std::string& idInGame, const std::shared_ptr<Model::CharacterModel>& model)>
        change3DModel;
    // The campaign-start analytics event of a boss request. Empty: nothing.
    std::function<void()> logStartCampaignAnalytic;
};

}  // namespace Brennic::Game::Logic
