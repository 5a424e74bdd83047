#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/config/StoreTables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {
class InventoryItem;
}

namespace Brennic::Ui {

// One bundle tile of the deal tabs: a row of the IAP table with its icon, price and, by shop, the
// first-purchase bonus (shiny ore) or its reward cells, purchases left and sold-out cover (deals).
// A tap opens the bundle popup; a purchase attempt there refreshes the tile and tells its owner.
// Purchases that the store still holds after their popup closed count as bought.
class BundleItem final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnPurchase;
    Engine::Ref<Engine::UI::Image> imgIcon;
    Engine::Ref<Engine::UI::Text> txtPrice;
    // Its parent object is the first-purchase badge.
    Engine::Ref<Engine::UI::Text> txtBonusFirstTime;
    Engine::Ref<Engine::UI::Text> txtValue;
    Engine::Ref<Engine::UI::Text> txtBonusValue;
    Engine::Ref<Engine::GameObject> soldOut;
    Engine::Ref<Engine::UI::Text> txtPurchaseTime;
    // The reward cell template (an InventoryItem); new cells go under `content`.
    Engine::TemplatePtr cellTemplate;
    Engine::Ref<Engine::Transform> content;

    // --- State ------------------------------------------------------------------------------------
    std::function<void()> OnPurchaseIapSuccess;
    std::vector<Engine::Ref<InGame::InventoryItem>> listInventoryItems;
    Server::ConfigModel::IAPConfig iapConfig;

    // Binds the tile to a row and draws it.
    void InitDataView(const Server::ConfigModel::IAPConfig& row, const std::string& icon);
    void RefreshView();
    // A free cell for the next reward (hidden ones first, else a new copy), appended to the list.
    InGame::InventoryItem* InitItemView();
    void ResetView();
    void ListenerBtnPurchase();

    // How many of the row's purchases count this period (the purchase record and the purchases the
    // store still holds).
    static int PurchasedCount(const Server::ConfigModel::IAPConfig& row);

protected:
    void Awake() override;

private:
    Engine::Task<void> OpenPopup();
};

}  // namespace Brennic::Ui
