#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine::UI {
class Button;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui::InGame {

class InventoryItem;

// The watch-ads popup "s_popupwatchads": the reward of one ad, the ads left today and the button
// that watches one. Opened by the idle screen without data.
class PopupWatchAds final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> closeButton;
    Engine::Ref<Engine::UI::Button> backButton;
    Engine::Ref<Engine::UI::Button> watchAdsButton;
    Engine::Ref<InventoryItem> inventoryItem;
    Engine::Ref<Engine::UI::Text> remainCountText;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void ReloadUi();
    void OnTapWatchAds();
    void OnTapBackButton();

private:
    Engine::Task<void> ShowAd();
};

}  // namespace Brennic::Ui::InGame
