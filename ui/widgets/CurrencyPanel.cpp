/*
 * Shows the player's count of one item and follows it through item-change events. Awake registers
 * with the event bus, Start paints the icon and the stored count, and OnEvent then repaints from
 * the totals the events carry. Dropping the subscription in OnDestroy ends the updates.
 */
#include "ui/widgets/CurrencyPanel.h"

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/icons/IconManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "model/save/User.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

void CurrencyPanel::Awake() {
    registration = EventSystem::EventObsever::Instance().RegisterEvent<EventItemChange>(this);
}

void CurrencyPanel::Start() {
    const IconManager* icons = IconManager::Instance();
    // The icon is read from curId only here, so the id has to be set before Start runs.
    CellParts::SetSprite(imgIcon, icons ? icons->GetItemIcon(curId) : nullptr);
    std::int64_t count = 0;
    if (const Server::SaveModel::User* user = CellParts::Document()) {
        // An item missing from the inventory counts as 0, as does a missing player document.
        if (auto found = user->inventory.items.find(curId); found != user->inventory.items.end())
            count = found->second;
    }
    UpdateValueCurrency(count);
}

void CurrencyPanel::OnDestroy() {
    registration.Reset();
}

void CurrencyPanel::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::ItemsChange)
        return;
    const auto* change = dynamic_cast<const EventItemChange*>(&eventBase);
    // The event carries the new total, not a difference, so the inventory needn't be read again.
    if (change && change->IdItems == curId)
        UpdateValueCurrency(change->TotalValue);
}

void CurrencyPanel::UpdateValueCurrency(std::int64_t totalValue) {
    CellParts::SetText(txtValue, NumberFormatter::NumberFormat(totalValue));
}

// Nothing marks the value as temporary: the next change event for this item overwrites it.
void CurrencyPanel::SetTempValueCurrency(std::int64_t totalValue) {
    CellParts::SetText(txtValue, NumberFormatter::NumberFormat(totalValue));
}

}  // namespace Brennic::Ui::InGame
