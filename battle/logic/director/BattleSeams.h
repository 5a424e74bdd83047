#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/config/Enums.h"
#include "platform/core/Guard.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"

namespace Brennic::Game::Model {
class CharacterModel;
}

namespace Brennic::Game::Logic {

// The calls the battle logic makes into parts that sit above it (the quest manager, the HUD and its
// tabs, the base screen, the battle view's camera and fighter views), as hook slots of one world.
// The owner of each behaviour fills its slot when it starts; an empty slot does what its comment
// says, so a fight runs before those parts exist (and headless). Main thread only; a hook that
// throws is logged by the caller, which goes on.
class BattleSeams final : public Engine::WorldService {
public:
    explicit BattleSeams(Engine::World& /*world*/) {}
    // The slots of the current world.
    static BattleSeams& Current() { return Engine::World::Current().Get<BattleSeams>(); }

    // The slots called through the log-and-continue guard, doing their defaults when empty.
    static void SetSubLoadingState(bool isActive) {
        if (const auto& hook = Current().setSubLoadingState)
            Engine::Guarded("the HUD's loading indicator", [&] { hook(isActive); });
    }
    static void UpdateQuestProgress(Server::Enum::QuestType questType, int numberAcquired) {
        if (const auto& hook = Current().updateQuestProgress)
            Engine::Guarded("quest progress", [&] { hook(questType, numberAcquired); });
    }
    static void EnableBattleCamera(bool isEnabled) {
        if (const auto& hook = Current().enableBattleCamera)
            Engine::Guarded("the battle camera", [&] { hook(isEnabled); });
    }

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
    // Switches the HUD to a main tab (OverlayMenu.ChangeToggle: 0 the base tab, 3 the formation
    // tab); completes when the tab is shown. Empty: completes at once.
    std::function<Engine::Task<void>(int index)> changeMainTab;
    // The base screen's summon and star-upgrade buttons (BaseScene.OnTapGacha, OnTapStarUpgrade on
    // the current screen controller): each opens its screen when the feature is unlocked. Empty:
    // nothing.
    std::function<void()> tapGacha;
    std::function<void()> tapStarUpgrade;
};

}  // namespace Brennic::Game::Logic
