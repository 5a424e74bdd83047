#pragma once

#include <cstdint>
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

// The confirm-purchase popup "s_popupConfirmPurchase": a message, the amount of one item to spend
// and the player's current total of it. Confirming with enough gives the opener 1; cancelling, the
// back key or a hide while undecided give 0. Confirming with too little premium currency offers the
// purchase screen; while the player is there the popup waits at 2 beneath it and decides when it is
// shown again. Too little of any other item is told by the toast "NOT_ENOUGH_" + its id and the
// popup stays undecided. The popup spends nothing itself.
class PopupConfirmPurchase final : public Rpg::SceneManager::Controller, public IRegister {
public:
    class ConfirmPurchaseData : public Rpg::SceneManager::Data {
    public:
        std::string messageKey;
        std::string messageString;
        std::string itemId;
        int itemCount = 0;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> messageText;
    Engine::Ref<Engine::UI::Text> costText;
    Engine::Ref<Engine::UI::Text> currentText;
    Engine::Ref<Engine::UI::Image> costImageIcon;
    Engine::Ref<Engine::UI::Image> currentImageIcon;
    Engine::Ref<ToolTip> toolTipIcon;

    // --- State ------------------------------------------------------------------------------------
    // -1 open, 2 away at the purchase screen, 1 confirmed, 0 cancelled.
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returnedData =
        std::make_shared<Rpg::SceneManager::ReturnedData>();
    int currentCostValue = 0;
    std::string itemId;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;
    void OnEvent(const EventBase& eventBase) override;

    void Show(const ConfirmPurchaseData& data);
    void UpdateValueCurrency(std::int64_t totalValue);
    void OnConfirmClicked();
    void OnTapButtonCancel();

protected:
    void OnDestroy() override;

private:
    Engine::Task<void> Shortage();
    Engine::Subscription registration_;
};

}  // namespace Brennic::Ui
