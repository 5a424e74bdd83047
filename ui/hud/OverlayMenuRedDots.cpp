// The HUD overlay's red dots, trigger-offer buttons, mailbox polling and store dots: hook points
// that do nothing yet; each leaves its flags as they are.

#include "ui/hud/OverlayMenu.h"

namespace Brennic::Ui::MainMenu {

void OverlayMenu::CheckTriggerOffer() {}
void OverlayMenu::CheckGachaNotification() {}
void OverlayMenu::CheckTotemNotification() {}
void OverlayMenu::CheckBlacksmithNotification() {}
void OverlayMenu::CheckStarUpgradeNotification() {}
void OverlayMenu::CheckFastRewardNotification() {}
void OverlayMenu::CheckDungeonNotification() {}
void OverlayMenu::CheckLibraryNotification() {}
void OverlayMenu::CheckLeaderboardNotification() {}
void OverlayMenu::CheckRedDotSideBar() {}
void OverlayMenu::CheckRedDotLeftSideBar() {}
void OverlayMenu::CheckRedDotBottomBar() {}
void OverlayMenu::SetInboxActive(bool /*isActive*/) {}
void OverlayMenu::CheckStoreNotification() {}

}  // namespace Brennic::Ui::MainMenu
