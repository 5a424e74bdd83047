// The HUD overlay's tabs, buttons and dropdowns. The tab switches, the dropdowns' animations, the
// feature locks and the tutorial hooks of the bottom bar are hook points that do nothing yet (each
// says what it stands for); the buttons that open screens do so by key, and a screen that is not
// built yet is logged instead.

#include "framework/scenes/Data.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/text/Format.h"
#include "server/manager/ServerManager.h"
#include "ui/hud/DailyResetGate.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/hud/ScreenParts.h"

namespace Brennic::Ui::MainMenu {

namespace {

using Global = Game::Constant::Global;

// The `require` of a feature's unlock row; 0 (logged) without one.
int UnlockRequirement(std::string_view feature) {
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const auto* row = config ? config->UnlockConfigRef.Find(feature) : nullptr;
    if (!row) {
        Engine::Log::Warning("OverlayMenu: no unlock row for \"" + std::string(feature) + "\"");
        return 0;
    }
    return row->require;
}

}  // namespace

// --- Hook points of the tabs and the dropdowns -----------------------------------------------------------

// The tab handler (switch the main tab's screen, the formation check, the battle tab's re-tap).
void OverlayMenu::OnMenuToggleChanged(int /*index*/, bool /*isOn*/) {}

Engine::Task<void> OverlayMenu::ChangeToggle(int /*index*/) {
    co_return;
}

// The lobby of the next boss fight.
void OverlayMenu::ShowInfoBattleBoss() {}

// The boss button's animation states.
void OverlayMenu::SetBossBattleAnim(bool /*isOn*/, bool /*forceState*/) {}

// The tab locks and the final-map state.
void OverlayMenu::CheckUnlockFeature() {}

void OverlayMenu::ChangeColorToggleBattle() {}

// The tutorial hooks of the bottom bar.
void OverlayMenu::CheckTutorials() {}

void OverlayMenu::CheckTutorialPartComplete(int /*completedPart*/) {}

// The seven-day button's place in the left dropdown; records the left dropdown's full sizes.
void OverlayMenu::CheckSevenDaysLoginDay() {
    if (Engine::RectTransform* area = leftHiddenArea.Get())
        baseLeftHiddenSize = area->sizeDelta;
    if (Engine::RectTransform* list = leftDropDownList.Get())
        baseLeftDropDownSize = list->sizeDelta;
}

// Opening and closing the dropdowns.
void OverlayMenu::OnTapMinimizeButton() {}
void OverlayMenu::OnTapMinimizeLeftButton() {}

// The experience tooltip.
void OverlayMenu::OnTapExpBar() {}

// --- Buttons that open screens by key ---------------------------------------------------------------------

void OverlayMenu::OpenScene(const std::string& sceneName, bool fullScene,
                            std::shared_ptr<Rpg::SceneManager::Data> data) {
    Engine::Forget(OpenSceneFlow(sceneName, fullScene, std::move(data)));
}

void OverlayMenu::PopupScene(const std::string& sceneName) {
    Engine::Forget(PopupSceneFlow(sceneName));
}

Engine::Task<void> OverlayMenu::OpenSceneFlow(std::string sceneName, bool fullScene,
                                              std::shared_ptr<Rpg::SceneManager::Data> data) {
    return Screen::OpenWithButtonsBlocked(
        inputGroup, sceneName,
        [sceneName, fullScene, data](Rpg::SceneManager::SceneManager& screens) {
            return screens.AsyncView(sceneName, fullScene, data, true);
        },
        "OverlayMenu");
}

Engine::Task<void> OverlayMenu::PopupSceneFlow(std::string sceneName) {
    return Screen::OpenWithButtonsBlocked(
        inputGroup, sceneName,
        [sceneName](Rpg::SceneManager::SceneManager& screens) { return screens.Popup(sceneName); },
        "OverlayMenu");
}

Engine::Task<void> OverlayMenu::OnTapQuest() {
    Engine::Ref<OverlayMenu> self(this);
    SetButtonsInteractable(false);
    Engine::Task<bool> gate = PassDailyResetGate();
    const bool open = co_await gate;
    if (!self)
        co_return;
    SetButtonsInteractable(true);
    if (open) {
        Engine::Task<void> opened = PopupSceneFlow(std::string(Global::SceneName::Quest));
        co_await opened;
    }
}

void OverlayMenu::OnTapAvatar() {
    OpenScene(std::string(Global::SceneName::Profile), true, nullptr);
}

void OverlayMenu::OnTapMoreShinyOrb() {
    auto data = std::make_shared<Rpg::SceneManager::Data>();
    data->URLTapIndex = "2-0";
    OpenScene(std::string(Global::SceneName::IAP), true, std::move(data));
}

void OverlayMenu::OnTapInventory() {
    PopupScene(std::string(Global::SceneName::Inventory));
}

void OverlayMenu::OnTapMail() {
    PopupScene(std::string(Global::SceneName::PopupMailbox));
}

void OverlayMenu::OnTapFriend() {
    PopupToastMessage(Localize("STRING_COMING_SOON"));
}

void OverlayMenu::OnTapTrader() {
    OpenScene(std::string(Global::SceneName::IAP), true, nullptr);
}

void OverlayMenu::OnTapSevenDaysLogin() {
    OpenScene(std::string(Global::SceneName::SevenDaysLogin), true, nullptr);
}

void OverlayMenu::OnTapBtnUnlockCamp() {
    PopupToastMessage(
        Engine::Text::Format(Localize("STRING_REQUIRE_UNLOCK_CAMP"), UnlockRequirement("camp")));
}

void OverlayMenu::OnTapBtnUnlockMode() {
    PopupToastMessage(
        Engine::Text::Format(Localize("STRING_REQUIRE_UNLOCK_MODE"), UnlockRequirement("mode")));
}

}  // namespace Brennic::Ui::MainMenu
