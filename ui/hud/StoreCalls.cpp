/*
 * Forwards calls from the store side to the HUD overlay, the quest code and the tutorial. Each
 * function looks its target up afresh and drops the call when the lookup gives nothing, so no
 * pointer is kept between calls. The HUD's dot and offer refreshes and both quest updates run
 * inside Engine::Guarded under a label naming the target; the other functions call straight
 * through.
 */
#include "ui/hud/StoreCalls.h"

#include <functional>
#include <utility>

#include "framework/scenes/TutorialManager.h"
#include "platform/core/Guard.h"
#include "server/manager/ServerSeams.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/questprogress/QuestManager.h"

namespace Brennic::Ui::StoreCalls {

namespace {
using Overlay = MainMenu::OverlayMenu;
}

// The three checks share one guarded block, so they run in this order and an exception in one
// skips those after it.
void RefreshHudAfterPurchase() {
    if (Overlay* hud = Overlay::Instance()) {
        Engine::Guarded("OverlayMenu dots after a purchase", [hud] {
            hud->CheckRedDotBottomBar();
            hud->CheckRedDotLeftSideBar();
            hud->CheckTriggerOffer();
        });
    }
}

void CheckTriggerOffer() {
    if (Overlay* hud = Overlay::Instance())
        Engine::Guarded("OverlayMenu.CheckTriggerOffer", [hud] { hud->CheckTriggerOffer(); });
}

void RefreshHudShopDot() {
    if (Overlay* hud = Overlay::Instance())
        Engine::Guarded("OverlayMenu.CheckRedDotLeftSideBar", [hud] { hud->CheckRedDotLeftSideBar(); });
}

void ChangeHudShowSetting(int setting) {
    if (Overlay* hud = Overlay::Instance())
        hud->ChangeShowSetting(static_cast<MainMenu::OverlayShowSetting>(setting));
}

void PopupToastMessage(const std::string& message) {
    if (Overlay* hud = Overlay::Instance())
        hud->PopupToastMessage(message);
}

void UpdateQuestProgress(Server::Enum::QuestType type, int amount) {
    if (Game::Quest::QuestManager* quests = Game::Quest::QuestManager::Existing())
        Engine::Guarded("QuestManager.UpdateQuestProgress",
                        [&] { quests->UpdateQuestProgress(type, amount); });
}

void UpdateCampaignQuestProgress(Server::Enum::CampaignQuestType type, int value) {
    // Campaign progress goes through a hook slot rather than the quest manager itself; while the
    // slot is unfilled the update is dropped.
    if (const auto& update = Server::ServerSeams::Current().updateCampaignQuestProgress)
        Engine::Guarded("QuestManager.UpdateCampaignQuestProgress", [&] { update(type, value); });
}

bool IsFeatureTutorialActive(const std::string& feature) {
    TutorialManager* tutorial = TutorialManager::Instance();
    // Without a tutorial manager the answer is false, the same as for a tutorial that is not
    // active.
    return tutorial && tutorial->IsFeatureTutorialActive(feature);
}

// Without a tutorial manager the callback is destroyed without having run, so a caller must not
// rely on it to continue its own flow.
void ShowCurrencyTutorial(const std::string& feature, int part, Engine::GameObject* control,
                          std::function<void()> callback) {
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->ShowCurrencyTutorial(feature, part, control, std::move(callback));
}

void SaveCompletedFeaturePart(const std::string& feature, int part) {
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->SaveCompletedFeaturePart(feature, part);
}

void RemoveCurrencyTrigger(const std::string& feature) {
    if (TutorialManager* tutorial = TutorialManager::Instance())
        tutorial->RemoveCurrencyTrigger(feature);
}

}  // namespace Brennic::Ui::StoreCalls
