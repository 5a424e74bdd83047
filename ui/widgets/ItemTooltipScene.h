#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"

namespace Engine::UI {
class Text;
}

namespace Brennic::Ui::InGame {
class RewardItems;
}

namespace Brennic::Ui::MainMenu {

// The item tooltip popup "s_popupItemTooltip": the item's reward cell (without an amount), its
// name and its description. A hero or equipment card is named by its configuration id. The id to
// show is the last one given to Show; the back key closes it as any screen.
class ItemTooltipScene final : public Rpg::SceneManager::Controller {
public:
    Engine::Ref<InGame::RewardItems> rewardItem;
    Engine::Ref<Engine::UI::Text> nameText;
    Engine::Ref<Engine::UI::Text> descriptionText;

    // Remembers `itemId` and opens the popup without waiting for it.
    static void Show(const std::string& itemId);
    // The id the next opening shows.
    static const std::string& itemId();

    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
};

}  // namespace Brennic::Ui::MainMenu
