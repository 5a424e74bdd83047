/*
 * Asks the player to confirm spending an amount of one item and hands the answer to the opener
 * through the shared returnedData. OnActive fills the texts and icons and resets the answer, item
 * events keep the displayed total current, and the buttons or a hide settle the result.
 * OnDataReturned waits on that same object, so an answer must be written before the popup is
 * closed.
 */
#include "ui/widgets/PopupConfirmPurchase.h"

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/ToolTip.h"
#include "platform/core/Awaitables.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/ServerFlow.h"
#include "ui/widgets/StoreFlow.h"

namespace Brennic::Ui {

namespace {
using Global = Game::Constant::Global;
}

std::string PopupConfirmPurchase::SceneName() const {
    return std::string(Global::SceneName::PopupConfirmPurchase);
}

void PopupConfirmPurchase::OnAwake() {
    registration_ = EventSystem::EventObsever::Instance().RegisterEvent<EventItemChange>(this);
}

void PopupConfirmPurchase::OnDestroy() {
    registration_.Reset();
}

void PopupConfirmPurchase::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    // Data, when given, has to be a ConfirmPurchaseData, as the cast result is dereferenced at
    // once.
    if (data)
        Show(*DataAs<ConfirmPurchaseData>(data));
    // The result object is reused by later openings, so an old 0 or 1 must be cleared; left in
    // place it would satisfy the wait in OnDataReturned.
    returnedData->Result = -1;
}

void PopupConfirmPurchase::Show(const ConfirmPurchaseData& data) {
    if (Engine::UI::Text* message = messageText.Get()) {
        LocalizationManager* texts = LocalizationManager::Instance();
        // A message key wins over the literal string; without a localization manager the key
        // itself is shown.
        message->text = data.messageKey.empty() ? data.messageString
                        : texts                 ? texts->GetString(data.messageKey)
                                                : data.messageKey;
    }
    if (Engine::UI::Text* cost = costText.Get())
        cost->text = std::to_string(data.itemCount);
    itemId = data.itemId;
    UpdateValueCurrency(StoreFlow::Held(itemId));
    currentCostValue = data.itemCount;
    const IconManager* icons = IconManager::Instance();
    Engine::SpritePtr sprite = icons ? icons->GetItemIcon(itemId) : nullptr;
    for (Engine::UI::Image* icon : {costImageIcon.Get(), currentImageIcon.Get()}) {
        if (icon)
            icon->sprite = sprite ? sprite->name() : std::string();
    }
    if (ToolTip* tooltip = toolTipIcon.Get())
        tooltip->SetKeyForItem(itemId);
}

void PopupConfirmPurchase::UpdateValueCurrency(std::int64_t totalValue) {
    if (Engine::UI::Text* current = currentText.Get())
        current->text = std::to_string(totalValue);
}

void PopupConfirmPurchase::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::ItemsChange)
        return;
    // The cast relies on the id check above: only an item change carries IdItems and TotalValue.
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    if (change.IdItems == itemId)
        UpdateValueCurrency(change.TotalValue);
}

void PopupConfirmPurchase::OnConfirmClicked() {
    // The held amount is read afresh instead of taken from the label. Holding exactly the cost is
    // enough: with a cost of 50, 50 passes and 49 is short.
    if (StoreFlow::Held(itemId) < currentCostValue) {
        // Only the premium currency is sold in the purchase screen; any other shortage is told.
        if (itemId == "CUR2")
            Engine::Forget(Shortage());
        else
            StoreFlow::ToastShortage(itemId);
        return;
    }
    // Set before Close so that OnHidden finds a decided result and does not turn it into 0.
    returnedData->Result = 1;
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close(SceneName());
}

Engine::Task<void> PopupConfirmPurchase::Shortage() {
    // Waiting at 2 keeps the hide beneath the purchase screen from deciding for the player.
    auto result = returnedData;
    InGame::ShortageOffer offer;
    // The hook runs only when the purchase screen is about to open, so a declined offer leaves the
    // result at -1. It captures the shared result and not the popup.
    offer.beforeOpen = [result] { result->Result = 2; };
    Engine::Task<InGame::ShortageOutcome> road = InGame::ServerFlow::OfferStoreForShortage(std::move(offer));
    co_await road;
}

void PopupConfirmPurchase::OnTapButtonCancel() {
    // A result of 1 is left alone, so a late cancel or back key cannot revoke a confirmation.
    if (returnedData->Result == -1 || returnedData->Result == 2)
        returnedData->Result = 0;
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close(SceneName());
}

void PopupConfirmPurchase::OnKeyBack() {
    OnTapButtonCancel();
}

void PopupConfirmPurchase::OnHidden() {
    if (returnedData->Result == -1)
        returnedData->Result = 0;
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> PopupConfirmPurchase::OnDataReturned() {
    auto result = returnedData;
    // Both -1 and 2 keep the opener waiting; only 0 or 1 ends it. The captured pointer keeps the
    // result alive even if the popup goes away meanwhile.
    auto awaited2 = Engine::WaitUntil([result] { return result->Result != -1 && result->Result != 2; });
    co_await awaited2;
    co_return result;
}

}  // namespace Brennic::Ui
