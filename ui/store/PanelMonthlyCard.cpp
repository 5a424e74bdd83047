/*
 * Shows the store's card and subscription rows in widgets matched by position. A toggle event
 * leads to OnTabActive, which switches the visible half and refills it from the rows of the
 * matching shop type. The first fill takes the same path, since Awake turns on the first toggle
 * after attaching the listeners.
 */
#include "ui/store/PanelMonthlyCard.h"

#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "ui/store/MonthlyCardItems.h"

namespace Brennic::Ui {

namespace {

// The pointers refer to entries inside the configuration table and hold only while it is
// unchanged. Table order is kept, and a missing configuration gives an empty list.
std::vector<const Server::ConfigModel::IAPConfig*> RowsOf(Server::Enum::ShopType shop) {
    std::vector<const Server::ConfigModel::IAPConfig*> rows;
    Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->DataConfigs)
        return rows;
    for (const auto& row : server->DataConfigs->IAPConfig) {
        if (row.shop == shop)
            rows.push_back(&row);
    }
    return rows;
}

}  // namespace

void PanelMonthlyCard::Awake() {
    for (std::size_t i = 0; i < listToggle.size(); ++i) {
        if (Engine::UI::Toggle* toggle = listToggle[i].Get()) {
            Engine::Ref<PanelMonthlyCard> self(this);
            toggle->onValueChanged.AddListener([self, index = static_cast<int>(i)](bool) {
                if (self)
                    self->OnTabActive(index, false);
            });
        }
    }
    if (Engine::UI::Button* info = btnInfo.Get()) {
        Engine::Ref<PanelMonthlyCard> self(this);
        info->onClick.AddListener([self] {
            if (self)
                self->ListenerClickBtnInfo();
        });
    }
    listBonusSubscriptionItems.clear();
    // No sub-tab is current yet, so the event for index 0 raised below passes the check in
    // OnTabActive and fills the cards.
    tabIndex = -1;
    if (!listToggle.empty() && listToggle[0])
        listToggle[0]->SetIsOn(true);
}

void PanelMonthlyCard::OnTabActive(int index, bool /*isOn*/) {
    // Ignores repeated events for the current sub-tab, so its contents are not rebuilt.
    if (index == tabIndex)
        return;
    tabIndex = index;
    if (Engine::GameObject* cards = monthlyCard.Get())
        cards->SetActive(index == 0);
    if (Engine::GameObject* subscriptions = subscription.Get())
        subscriptions->SetActive(index == 1);
    if (index == 1)
        InitSubscription();
    else if (index == 0)
        InitMonthlyCard();
}

void PanelMonthlyCard::InitMonthlyCard() {
    const auto rows = RowsOf(Server::Enum::ShopType::MonthlyCard);
    // Stops at the shorter list: surplus rows are not shown, and surplus cards are left as they
    // are.
    for (std::size_t i = 0; i < rows.size() && i < listMonthlyCardItems.size(); ++i) {
        if (MonthlyCardItem* card = listMonthlyCardItems[i].Get())
            card->Init(*rows[i]);
    }
}

// The benefit lines come from the first subscription row alone, while each row fills its own
// purchase button.
void PanelMonthlyCard::InitSubscription() {
    const auto rows = RowsOf(Server::Enum::ShopType::Subscription);
    std::vector<std::string> entries;
    if (!rows.empty()) {
        std::string current;
        for (char c : rows.front()->item) {
            // Either character closes an entry, so "a;b c" gives a, b and c, while "a; b" gives an
            // empty entry between a and b.
            if (c == ';' || c == ' ') {
                entries.push_back(current);
                current.clear();
            } else {
                current += c;
            }
        }
        // The last entry has no separator after it and is added here; an empty text therefore
        // still yields one empty entry.
        entries.push_back(current);
    }
    for (std::size_t i = 0; i < rows.size() && i < listBtnPurchaseSubscription.size(); ++i) {
        if (ButtonPurchaseSubscription* button = listBtnPurchaseSubscription[i].Get())
            button->InitData(*rows[i], i == 0);
    }
    for (std::size_t k = 0; k < entries.size(); ++k) {
        BonusSubscriptionItem* line =
            k < listBonusSubscriptionItems.size() ? listBonusSubscriptionItems[k].Get() : nullptr;
        // Lines from earlier visits are reused by index, and only an index past the end makes a
        // new one.
        if (!line && k >= listBonusSubscriptionItems.size()) {
            if (!bonusSubscriptionTemplate)
                return;
            Engine::GameObject& made = Engine::Instantiate(*bonusSubscriptionTemplate, bonusParent.Get());
            made.SetActive(true);
            line = made.GetComponent<BonusSubscriptionItem>();
            listBonusSubscriptionItems.emplace_back(line);
        }
        if (line)
            line->Init(static_cast<int>(k), entries[k]);
    }
}

}  // namespace Brennic::Ui
