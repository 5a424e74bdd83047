#pragma once

#include <memory>
#include <string>

#include "framework/events/IRegister.h"
#include "framework/scenes/Controller.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui {
class ToolTip;
namespace InGame {
class RewardItems;
}

// The store purchase popup "s_popupPurchasingItem": a slot's item with its name, description and
// price (white while the player can pay, red otherwise, following the item-change events). Its buy
// button sends the purchase to the game server and applies the answer (gains, spent totals, the
// bought slot, the store quests), then closes and shows the gains; a player short of the premium
// currency is offered the purchase screen, one short of another currency gets a toast. Its result
// is 1 after a successful purchase, else 0, handed back once the popup is no longer shown.
class PurchasingItemScene final : public Rpg::SceneManager::Controller, public IRegister {
public:
    class PurchaseItemPopupData : public Rpg::SceneManager::Data {
    public:
        int ShopIndex = 0;
        int SlotId = 0;
        std::string ItemId;
        int ItemCount = 0;
        std::string ItemCostId;
        int ItemCostCount = 0;
        bool IsEnoughResource = false;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<InGame::RewardItems> rewardItem;
    Engine::Ref<Engine::UI::Text> nameText;
    Engine::Ref<Engine::UI::Text> descriptionText;
    Engine::Ref<Engine::UI::Image> costItemImage;
    Engine::Ref<ToolTip> costItemTooltip;
    Engine::Ref<Engine::UI::Text> costItemText;

    // --- State ------------------------------------------------------------------------------------
    int shopIndex = 0;
    int slotId = 0;
    std::string itemCostId;
    int itemCostCount = 0;
    bool isEnoughResource = false;
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returnedData =
        std::make_shared<Rpg::SceneManager::ReturnedData>();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;
    void OnEvent(const EventBase& eventBase) override;

    void ShowData(const PurchaseItemPopupData& data);
    void OnPurchaseButtonClicked();

protected:
    void OnDestroy() override;

private:
    Engine::Task<void> PurchaseItem();
    Engine::Subscription registration_;
    bool purchasing_ = false;
};

}  // namespace Brennic::Ui
