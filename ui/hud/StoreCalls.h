#pragma once

#include <functional>
#include <string>

#include "model/config/Enums.h"

namespace Engine {
class GameObject;
}

// The calls the store screens and store billing make into the HUD overlay, the quest manager and
// the tutorial, in one place. Each does nothing while its part is absent.
namespace Brennic::Ui::StoreCalls {

// The HUD's tab dots, shop and left-bar dots and triggered-offer buttons after a purchase
// (OverlayMenu.CheckRedDotBottomBar, CheckRedDotLeftSideBar, CheckTriggerOffer).
void RefreshHudAfterPurchase();
// The HUD's triggered-offer buttons, rebuilt from the player's offers (OverlayMenu.CheckTriggerOffer).
void CheckTriggerOffer();
// The HUD's shop and left-bar dots (OverlayMenu.CheckRedDotLeftSideBar).
void RefreshHudShopDot();
// Shows exactly the HUD parts of `setting` (OverlayMenu.ChangeShowSetting); 0 hides the HUD.
void ChangeHudShowSetting(int setting);
// A short toast of an already localised text (OverlayMenu.PopupToastMessage).
void PopupToastMessage(const std::string& message);
// Quest progress of a kind (QuestManager.UpdateQuestProgress).
void UpdateQuestProgress(Server::Enum::QuestType type, int amount);
// Campaign quest progress (QuestManager.UpdateCampaignQuestProgress).
void UpdateCampaignQuestProgress(Server::Enum::CampaignQuestType type, int value);
// Whether the feature tutorial `feature` is the active one (TutorialManager.IsFeatureTutorialActive).
bool IsFeatureTutorialActive(const std::string& feature);
// Shows a step of a currency tutorial over `control` (TutorialManager.ShowCurrencyTutorial); the
// callback runs when the player taps the highlighted control.
void ShowCurrencyTutorial(const std::string& feature, int part, Engine::GameObject* control,
                          std::function<void()> callback);
// TutorialManager.SaveCompletedFeaturePart and RemoveCurrencyTrigger.
void SaveCompletedFeaturePart(const std::string& feature, int part);
void RemoveCurrencyTrigger(const std::string& feature);

}  // namespace Brennic::Ui::StoreCalls
