#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
}
}  // namespace Engine

namespace Brennic::Ui::InGame {

class InventoryItem;

// The bag ("s_inventory", a popup): one cell per owned item that is not a currency and whose count
// is above 0, in the inventory's order, each with a red dot when the HUD watches it as ready. A tap
// opens the use popup. Rebuilt at each opening and each return to the top; hiding it refreshes the
// HUD's dots. Cells are made on demand and reused in order. Main thread only.
class SceneInventory final : public Rpg::SceneManager::Controller {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::TemplatePtr itemCellPrefab;
    Engine::Ref<Engine::Transform> contentInventory;
    Engine::Ref<Engine::UI::Button> btnClose;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<InventoryItem>> listInventoryItems;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;
    void OnShown() override;
    void OnHidden() override;

    void OnItemClicked(const std::string& itemId);
    void OnClickBtnClose();
};

}  // namespace Brennic::Ui::InGame
