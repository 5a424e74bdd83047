/*
 * Passes the store's requests on to the HUD overlay, the quest manager and the server's campaign
 * quest hook. Each forwarded call first checks that its target is there, then runs inside
 * Engine::Guarded under a label naming the call.
 */
#include "ui/store/StoreCalls.h"

#include <functional>

#include "platform/core/Guard.h"
#include "server/manager/ServerSeams.h"
#include "ui/quests/QuestManager.h"
#include "ui/startup/GameFlowSeams.h"

namespace Brennic::Ui::StoreCalls {

void RefreshHudAfterPurchase() {}

void RefreshHudShopDot() {}

void ChangeHudShowSetting(int setting) {
    // The number is cast without a range check, so callers must pass a valid OverlayShowSetting
    // value; with no hook set the request is dropped.
    if (const auto& change = Game::GameFlowSeams::Current().changeOverlayShowSetting)
        Engine::Guarded("OverlayMenu.ChangeShowSetting",
                        [&] { change(static_cast<Game::OverlayShowSetting>(setting)); });
}

void PopupToastMessage(const std::string&) {}

void UpdateQuestProgress(Server::Enum::QuestType type, int amount) {
    // Progress reported while there is no quest manager is lost, as nothing is queued here.
    if (Game::Quest::QuestManager* quests = Game::Quest::QuestManager::Existing())
        Engine::Guarded("QuestManager.UpdateQuestProgress",
                        [&] { quests->UpdateQuestProgress(type, amount); });
}

void UpdateCampaignQuestProgress(Server::Enum::CampaignQuestType type, int value) {
    if (const auto& update = Server::ServerSeams::Current().updateCampaignQuestProgress)
        Engine::Guarded("QuestManager.UpdateCampaignQuestProgress", [&] { update(type, value); });
}

bool IsFeatureTutorialActive(const std::string&) {
    return false;
}

void ShowCurrencyTutorial(const std::string&, int, Engine::GameObject*, std::function<void()>) {}

void SaveCompletedFeaturePart(const std::string&, int) {}

void RemoveCurrencyTrigger(const std::string&) {}

}  // namespace Brennic::Ui::StoreCalls
