/*
 * Runs the four item shops on one screen: it turns configuration rows into priced slots, shows
 * what the player has bought or can pay for, and handles purchases and paid resets. The first
 * OnEnable builds everything through Init; later ones go through Refresh, which keeps the slot
 * views and updates them from the save. A tap travels from the view's callback to OpenSlot, which
 * waits for the popup and redraws the shop. A paid reset passes from ConfirmRereshStore to
 * RefreshStore, which writes the server's answer into the save before redrawing. The lists of
 * configs, views and reset times share one shop index.
 */
#include "ui/store/StoreScene.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ToolTip.h"
#include "model/config/ConfigAll.h"
#include "model/response/StoreResponses.h"
#include "platform/core/DateTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/clock/TimeManager.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/hud/StoreCalls.h"
#include "ui/store/PurchasingItemScene.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupConfirmPurchase.h"
#include "ui/widgets/StoreFlow.h"

namespace Brennic::Ui {

namespace {

using Global = Game::Constant::Global;

// A missing icon manager or an unknown item clears the sprite name, so a reused image does not
// keep showing the previous item's icon.
void SetIcon(Engine::UI::Image* image, const std::string& itemId) {
    if (!image)
        return;
    const IconManager* icons = IconManager::Instance();
    Engine::SpritePtr sprite = icons ? icons->GetItemIcon(itemId) : nullptr;
    image->sprite = sprite ? sprite->name() : std::string();
}

Server::ServerManager* Server() {
    return Server::ServerManager::Instance();
}

// The result points into the save's own shop list, so use it before any co_await and look it up
// again afterwards. Null stands for no server, no save or an index outside the list.
const Server::SaveModel::Shop* ShopOf(int index) {
    Server::ServerManager* server = Server();
    if (!server || !server->SaveData)
        return nullptr;
    const auto& shops = server->SaveData->store.listShops;
    return index >= 0 && index < static_cast<int>(shops.size()) ? &shops[index] : nullptr;
}

// Rows are keyed by id, so when two well-formed rows share an id the later one overwrites the
// earlier. A row whose item or price does not parse is logged and skipped, and the rest of the
// table still loads.
template <class Row>
void ReadSlots(const std::vector<Row>& rows, std::map<int, StoreScene::StoreConfig>& into,
               std::string_view table) {
    for (const Row& row : rows) {
        auto item = StoreScene::ParseAmount(row.item);
        auto price = StoreScene::ParseAmount(row.price);
        if (!item || !price) {
            Engine::Log::Error("StoreScene: " + std::string(table) + " slot " + std::to_string(row.id) +
                               " has an item or price that is not \"ID-amount\"; it is left out");
            continue;
        }
        into[row.id] =
            StoreScene::StoreConfig{row.id, item->first, item->second, price->first, price->second};
    }
}

}  // namespace

// ---- StoreItemView ----------------------------------------------------------------------------

void StoreItemView::Awake() {
    // The subscription is held in registration_ and released in OnDestroy, so item events stop
    // reaching a view that is being torn down.
    registration_ = EventSystem::EventObsever::Instance().RegisterEvent<EventItemChange>(this);
    if (Engine::UI::Button* tap = button.Get())
        tap->onClick.AddListener([this] { OnButtonClicked(); });
}

void StoreItemView::OnDestroy() {
    registration_.Reset();
}

void StoreItemView::SetId(int shop, int slot) {
    shopIndex = shop;
    shopItemId = slot;
}

// The price is stored as well as drawn, because OnEvent, RefreshShop and the colour of the price
// all depend on priceId and priceCount later. The colour itself is not set here; RefreshShop does
// that.
void StoreItemView::SetView(const std::string& itemId, int itemCount, const std::string& costId,
                            int costCount) {
    priceId = costId;
    priceCount = costCount;
    if (InGame::InventoryItem* cell = itemView.Get())
        cell->Init(itemId, itemCount);
    SetIcon(priceIcon.Get(), costId);
    if (Engine::UI::Text* price = priceValueText.Get())
        price->text = NumberFormatter::NumberFormat(costCount);
}

void StoreItemView::SetPricePurchasable(bool isPurchasable) {
    StoreFlow::SetPriceColour(priceValueText.Get(), isPurchasable);
}

void StoreItemView::SetAvailable(bool isAvailable) {
    if (Engine::GameObject* cover = unavailablePanel.Get())
        cover->SetActive(!isAvailable);
    // Switching off the icon's parent, rather than the icon alone, hides whatever else is grouped
    // with it under that parent.
    if (Engine::UI::Image* icon = priceIcon.Get()) {
        if (Engine::Transform* group = icon->transform().parent())
            group->gameObject().SetActive(isAvailable);
    }
}

void StoreItemView::OnButtonClicked() {
    if (Engine::GameObject* cover = unavailablePanel.Get(); cover && cover->activeInHierarchy())
        return;
    if (OnClicked)
        OnClicked(shopIndex, shopItemId);
}

void StoreItemView::OnEvent(const EventBase& eventBase) {
    // The id check has to come before the static_cast, which does no checking of its own.
    if (eventBase.Id != EventEnum::ItemsChange)
        return;
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    // The event carries the new total, so no lookup is needed: with a price of 50, a total of 49
    // marks the slot as too expensive and 50 marks it as payable. Changes to other items leave the
    // colour alone.
    if (change.IdItems == priceId)
        SetPricePurchasable(change.TotalValue >= priceCount);
}

// ---- StoreScene -------------------------------------------------------------------------------

std::optional<std::pair<std::string, int>> StoreScene::ParseAmount(std::string_view text) {
    // The split is at the first dash, so an id cannot contain one: "A-B-3" leaves "B-3" as the
    // amount and is rejected.
    const std::size_t dash = text.find('-');
    if (dash == std::string_view::npos || dash == 0)
        return std::nullopt;
    int amount = 0;
    const char* begin = text.data() + dash + 1;
    const char* end = text.data() + text.size();
    auto [ptr, error] = std::from_chars(begin, end, amount);
    // The whole remainder must be a number that fits an int. "ITEM-12x" stops before the end,
    // "ITEM-" has no digits, "ITEM--5" parses as -5, and an overflowing amount sets the error; all
    // of them yield none, while "ITEM-0" is accepted.
    if (error != std::errc() || ptr != end || begin == end || amount < 0)
        return std::nullopt;
    return std::pair(std::string(text.substr(0, dash)), amount);
}

std::string StoreScene::FormatSpan(std::int64_t ticks) {
    // Ticks are cut down to whole seconds and negative spans are clamped to zero. For example,
    // 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds, shown as "1d02:03:04".
    const std::int64_t seconds = std::max<std::int64_t>(0, ticks / Engine::DateTime::TicksPerSecond);
    char text[48];
    std::snprintf(text, sizeof text, "%lldd%02lld:%02lld:%02lld", static_cast<long long>(seconds / 86400),
                  static_cast<long long>(seconds / 3600 % 24), static_cast<long long>(seconds / 60 % 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

std::string StoreScene::SceneName() const {
    return std::string(Global::SceneName::Store);
}

void StoreScene::OnAwake() {
    LocalizationManager* texts = LocalizationManager::Instance();
    Server::ServerManager* server = Server();
    // Yields the requirement number shown in the lock text, or 0 when the configuration or the
    // feature's row is missing.
    auto require = [&](std::string_view feature) {
        const auto* row =
            server && server->DataConfigs ? server->DataConfigs->UnlockConfigRef.Find(feature) : nullptr;
        return row ? row->require : 0;
    };
    if (Engine::UI::Text* lock = txtLockDungeon.Get(); lock && texts)
        lock->text = texts->GetStringFormat("STRING_REQUIRE_UNLOCK_DUNGEONSTORE", require("dungeonStore"));
    if (Engine::UI::Text* lock = txtLockHero.Get(); lock && texts)
        lock->text = texts->GetStringFormat("STRING_REQUIRE_UNLOCK_HEROSTORE", require("heroStore"));
    // This icon is set once because its currency is the same for every tab; RefreshCurrency swaps
    // only the other icon.
    SetIcon(mainCurrencyImage.Get(), "CUR2");
    registration_ = EventSystem::EventObsever::Instance().RegisterEvent<EventItemChange>(this);
}

void StoreScene::OnDestroy() {
    registration_.Reset();
}

void StoreScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data>) {
    IsAsyncComplete = true;
}

void StoreScene::OnEnable() {
    StoreCalls::ChangeHudShowSetting(0);
    IsAsyncComplete = true;
    // Both branches leave the views and reset times current before the countdown starts and the
    // locks are applied. ApplyLocks has to come after them, since it walks the views that Init
    // creates.
    if (!isInitialized) {
        Init();
        isInitialized = true;
    } else {
        Refresh();
    }
    // Any earlier countdown is stopped before a new one starts, so two loops never write the same
    // label.
    StopCoroutine(countdown_);
    countdown_ = StartCoroutine(IeRunCountdown());
    ApplyLocks();
    if (StoreCalls::IsFeatureTutorialActive("dungeonCoin"))
        StoreCalls::ShowCurrencyTutorial("dungeonCoin", 2,
                                         dungeonToggle ? &dungeonToggle->gameObject() : nullptr, {});
}

void StoreScene::OnDisable() {
    StopCoroutine(countdown_);
    countdown_ = {};
}

void StoreScene::ApplyLocks() {
    Server::ServerManager* server = Server();
    // A feature counts as locked when the configuration is missing or the check throws, so a bad
    // unlock row closes the shop instead of breaking the opening of the screen.
    auto unlocked = [&](std::string_view feature) {
        if (!server || !server->DataConfigs)
            return false;
        try {
            return Rpg::Utils::Utilities::CheckUnlockFeature(*server->DataConfigs, feature);
        } catch (const std::exception& error) {
            Engine::Log::Error("StoreScene: " + std::string(error.what()));
            return false;
        }
    };
    // The cover and the slots are switched in opposite directions: a locked shop shows its cover
    // and hides every slot view. The size check lets this run even when the views have not been
    // built.
    auto apply = [&](int shop, const Engine::Ref<Engine::GameObject>& cover, bool open) {
        if (Engine::GameObject* lock = cover.Get())
            lock->SetActive(!open);
        if (shop < static_cast<int>(allStoreItemViews.size())) {
            for (const auto& [slot, view] : allStoreItemViews[shop]) {
                if (view)
                    view->gameObject().SetActive(open);
            }
        }
    };
    apply(1, panelLockDungeon, unlocked("dungeonStore"));
    apply(2, panelLockHero, unlocked("heroStore"));
}

// Saved times are Unix milliseconds and are converted to ticks, the unit in which SetCountdown
// subtracts the current time. A shop missing from the save keeps 0, which FormatSpan shows as an
// elapsed span.
void StoreScene::ReadResetTimes() {
    listRefreshTime.assign(ShopAmount, 0);
    for (int index = 0; index < ShopAmount; ++index) {
        if (const Server::SaveModel::Shop* shop = ShopOf(index))
            listRefreshTime[index] = Rpg::Utils::Utilities::FromUnixMsToTick(shop->resetTime);
        else
            Engine::Log::Error("StoreScene: the player has no shop " + std::to_string(index));
    }
}

// For each shop the config must be read before the items, because InitShopItems looks its slots up
// in allStoreConfigs. The tab is activated last, as it needs the reset times and, for the
// tutorial, the views of shop 1.
void StoreScene::Init() {
    ReadResetTimes();
    allStoreConfigs.clear();
    allStoreItemViews.clear();
    for (int index = 0; index < ShopAmount; ++index) {
        InitShopConfig(index);
        InitShopItems(index);
    }
    OnTabActive(currentTabIndex);
}

void StoreScene::InitShopConfig(int index) {
    // An entry is added before any early return, so position in the list stays equal to the shop
    // index even when a shop has nothing to load. InitShopItems does the same for the views.
    allStoreConfigs.emplace_back();
    Server::ServerManager* server = Server();
    if (!server || !server->DataConfigs)
        return;
    const Server::ConfigAll& config = *server->DataConfigs;
    auto& into = allStoreConfigs.back();
    switch (index) {
        case 0:
            ReadSlots(config.BlackMarketConfig, into, "BlackMarketConfig");
            break;
        case 1:
            ReadSlots(config.DungeonStoreConfig, into, "DungeonStoreConfig");
            break;
        case 2:
            ReadSlots(config.HeroStoreConfig, into, "HeroStoreConfig");
            break;
        case 3:
            ReadSlots(config.GuildStoreConfig, into, "GuildStoreConfig");
            break;
        default:
            Engine::Log::Error("StoreScene: there is no shop " + std::to_string(index));
    }
}

void StoreScene::InitShopItems(int index) {
    allStoreItemViews.emplace_back();
    if (!itemViewTemplate || index >= static_cast<int>(contentPanels.size()))
        return;
    // The configuration's table order: the map is keyed by id, so walk the table again.
    std::vector<int> order;
    Server::ServerManager* server = Server();
    if (server && server->DataConfigs) {
        const Server::ConfigAll& config = *server->DataConfigs;
        auto ids = [&](const auto& rows) {
            for (const auto& row : rows)
                order.push_back(row.id);
        };
        if (index == 0)
            ids(config.BlackMarketConfig);
        else if (index == 1)
            ids(config.DungeonStoreConfig);
        else if (index == 2)
            ids(config.HeroStoreConfig);
        else
            ids(config.GuildStoreConfig);
    }
    const auto& configs = allStoreConfigs[index];
    // Views are created in table order, which sets their order under the panel. Ids left out by
    // ReadSlots are not in the map and are skipped. A repeated id gets one view, placed at its
    // first row but filled from the map, which holds the last well-formed row.
    for (int id : order) {
        auto found = configs.find(id);
        if (found == configs.end() || allStoreItemViews[index].contains(id))
            continue;
        const StoreConfig& slot = found->second;
        Engine::GameObject& made = Engine::Instantiate(itemViewTemplate, contentPanels[index].Get());
        auto* view = made.GetComponent<StoreItemView>();
        view->SetId(index, slot.Id);
        view->SetView(slot.ItemId, slot.ItemCount, slot.PriceId, slot.PriceCount);
        view->OnClicked = [this](int shop, int slotId) { OnItemClicked(shop, slotId); };
        allStoreItemViews[index][id] = view;
    }
    // New views have neither a price colour nor a bought state yet; this pass sets both from the
    // inventory and the save.
    RefreshShop(index);
}

// Updates an already built screen without creating slots again. The header is redrawn for the shop
// whose panel is active in the hierarchy, while the countdown follows currentTabIndex.
void StoreScene::Refresh() {
    ReadResetTimes();
    for (int index = 0; index < ShopAmount; ++index) {
        RefreshShop(index);
        if (Engine::Transform* panel = contentPanels[index].Get();
            panel && panel->gameObject().activeInHierarchy())
            RefreshCurrency(index);
    }
    if (currentTabIndex >= 0 && currentTabIndex < static_cast<int>(listRefreshTime.size()))
        currentResetTime = listRefreshTime[currentTabIndex];
    SetCountdown();
}

// Sets each slot's price colour and cover from current data. Every slot is checked against its own
// price id, so a shop may mix currencies. With no saved shop, nothing counts as bought and all
// slots stay available.
void StoreScene::RefreshShop(int index) {
    if (index < 0 || index >= static_cast<int>(allStoreItemViews.size()))
        return;
    const Server::SaveModel::Shop* shop = ShopOf(index);
    for (const auto& [slotId, view] : allStoreItemViews[index]) {
        if (!view)
            continue;
        view->SetPricePurchasable(StoreFlow::Held(view->priceId) >= view->priceCount);
        view->SetAvailable(!shop || !shop->purchasedData.contains(slotId));
    }
}

void StoreScene::RefreshCurrency(int index) {
    if (index < 0 || index >= ShopAmount)
        return;
    // The currency belongs to the shop index: shop 1 shows CUR9, shop 2 shows CUR8. The range
    // check above protects this array access.
    const std::string& currency = CurrencyIds[index];
    SetIcon(otherCurrencyImage.Get(), currency);
    if (ToolTip* tooltip = otherCurrencyTooltip.Get())
        tooltip->SetKeyForItem(currency);
    if (Engine::UI::Text* other = otherCurrencyText.Get())
        other->text = NumberFormatter::NumberFormat(StoreFlow::Held(currency));
    if (Engine::UI::Text* hard = hardCurrencyText.Get())
        hard->text = NumberFormatter::NumberFormat(StoreFlow::Held("CUR2"));
}

// The toggle passes no shop index, so the selected tab is found by looking for the content panel
// that is active in the hierarchy. Calls for a tab being switched off are ignored. If no panel is
// active, the last known tab is shown again.
void StoreScene::OnTabChanged(bool isOn) {
    if (!isOn)
        return;
    for (int index = 0; index < ShopAmount; ++index) {
        if (Engine::Transform* panel = contentPanels[index].Get();
            panel && panel->gameObject().activeInHierarchy()) {
            currentTabIndex = index;
            OnTabActive(index);
            return;
        }
    }
    OnTabActive(currentTabIndex);
}

void StoreScene::OnTabActive(int index) {
    RefreshCurrency(index);
    if (index >= 0 && index < static_cast<int>(listRefreshTime.size()))
        currentResetTime = listRefreshTime[index];
    SetCountdown();
    // The rest applies only to shop 1 while its currency tutorial is running.
    if (index != 1 || !StoreCalls::IsFeatureTutorialActive("dungeonCoin"))
        return;
    Server::ServerManager* server = Server();
    if (!server || !server->DataConfigs || allStoreItemViews.size() < 2)
        return;
    const std::int64_t coins = StoreFlow::Held("CUR9");
    const Server::SaveModel::Shop* shop = ShopOf(1);
    // Looks for the first slot in table order that the player can afford and has not bought. With
    // 30 coins and prices 50, 20 and 10, the tutorial points at the slot priced 20. If none
    // qualifies, the step is not shown.
    for (const auto& row : server->DataConfigs->DungeonStoreConfig) {
        auto price = ParseAmount(row.price);
        if (!price || price->second > coins || (shop && shop->purchasedData.contains(row.id)))
            continue;
        auto view = allStoreItemViews[1].find(row.id);
        if (view == allStoreItemViews[1].end() || !view->second)
            return;
        Engine::GameObject* control = view->second->button ? &view->second->button->gameObject() : nullptr;
        // The callback captures nothing, so it does not depend on this scene still existing when
        // the tutorial calls it.
        StoreCalls::ShowCurrencyTutorial("dungeonCoin", 3, control, [] {
            StoreCalls::SaveCompletedFeaturePart("dungeonCoin", 4);
            StoreCalls::RemoveCurrencyTrigger("dungeonCoin");
        });
        return;
    }
}

// Works from the stored reset instant and the current time on every call, so the label does not
// drift when a tick comes late. Without a localization manager the bare span is shown.
void StoreScene::SetCountdown() {
    Server::TimeManager* time = Server::TimeManager::Instance();
    const std::int64_t now = time ? time->GetDateTimeNow() : 0;
    if (Engine::UI::Text* text = refreshText.Get()) {
        LocalizationManager* texts = LocalizationManager::Instance();
        const std::string span = FormatSpan(currentResetTime - now);
        text->text = texts ? texts->GetStringFormat("STRING_RESET_COUNT", span) : span;
    }
}

// The loop has no end of its own; it runs until OnDisable or a new OnEnable stops it through
// countdown_.
Engine::Routine StoreScene::IeRunCountdown() {
    for (;;) {
        SetCountdown();
        co_yield Engine::WaitForSeconds{1.0f};
    }
}

void StoreScene::OnEvent(const EventBase& eventBase) {
    if (eventBase.Id != EventEnum::ItemsChange)
        return;
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    // Only the premium currency is followed here. The slots listen for their own prices, and the
    // shop's currency text is redrawn by RefreshCurrency.
    if (change.IdItems != "CUR2")
        return;
    if (Engine::UI::Text* hard = hardCurrencyText.Get())
        hard->text = NumberFormatter::NumberFormat(StoreFlow::Held("CUR2"));
}

void StoreScene::OnItemClicked(int shopIndex, int shopItemId) {
    Engine::Forget(OpenSlot(shopIndex, shopItemId));
}

Engine::Task<void> StoreScene::OpenSlot(int shopIndex, int shopItemId) {
    if (shopIndex < 0 || shopIndex >= static_cast<int>(allStoreConfigs.size()))
        co_return;
    auto found = allStoreConfigs[shopIndex].find(shopItemId);
    if (found == allStoreConfigs[shopIndex].end())
        co_return;
    // The slot is copied, so the popup data does not depend on the map entry staying in place.
    const StoreConfig slot = found->second;
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        co_return;
    auto data = std::make_shared<PurchasingItemScene::PurchaseItemPopupData>();
    data->ShopIndex = shopIndex;
    data->SlotId = shopItemId;
    data->ItemId = slot.ItemId;
    data->ItemCount = slot.ItemCount;
    data->ItemCostId = slot.PriceId;
    data->ItemCostCount = slot.PriceCount;
    data->IsEnoughResource = StoreFlow::Held(slot.PriceId) >= slot.PriceCount;
    // The scene can be destroyed while the popup is open, so the code after the wait goes through
    // this reference and stops if it has become empty.
    Engine::Ref<StoreScene> self(this);
    auto awaited1 = manager->PopupWithReturnedData(Global::SceneName::PopupPurchasingItem, data);
    auto result = co_await awaited1;
    // A missing result or a result of 0 means there is nothing to redraw.
    if (!self || !result || result->Result == 0)
        co_return;
    self->RefreshShop(shopIndex);
    self->RefreshCurrency(shopIndex);
}

void StoreScene::OnRefreshStoreButtonClicked() {
    Engine::Forget(ConfirmRereshStore());
}

Engine::Task<void> StoreScene::ConfirmRereshStore() {
    Server::ServerManager* server = Server();
    const Server::SaveModel::Shop* shop = ShopOf(currentTabIndex);
    if (!server || !server->DataConfigs || !shop)
        co_return;
    const auto& rows = server->DataConfigs->StoreRefreshConfig;
    if (currentTabIndex < 0 || currentTabIndex >= static_cast<int>(rows.size())) {
        Engine::Log::Error("StoreScene: there is no refresh row for shop " + std::to_string(currentTabIndex));
        co_return;
    }
    std::vector<std::string_view> prices;
    std::string_view text = rows[currentTabIndex].refreshPrice;
    // Splits the price list at each '|' and drops empty pieces. "A-10||A-20" gives two prices, and
    // a trailing '|' adds none. Moving to end + 1 carries the position past the text's size, which
    // ends the loop.
    for (std::size_t at = 0; at <= text.size();) {
        std::size_t end = std::min(text.find('|', at), text.size());
        if (end > at)
            prices.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    if (prices.empty()) {
        Engine::Log::Error("StoreScene: the refresh row of shop " + std::to_string(currentTabIndex) +
                           " has no price");
        co_return;
    }
    // The shop's reset count picks the price, and the last price repeats once the list runs out:
    // with three prices, counts 0, 1 and 2 take each in turn and count 5 still takes the third. A
    // negative count is treated as 0.
    const std::size_t position = std::min<std::size_t>(std::max(shop->resetIndex, 0), prices.size() - 1);
    auto price = ParseAmount(prices[position]);
    if (!price) {
        Engine::Log::Error("StoreScene: the refresh price \"" + std::string(prices[position]) +
                           "\" is not \"ID-amount\"; no reset is offered");
        co_return;
    }
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        co_return;
    auto data = std::make_shared<PopupConfirmPurchase::ConfirmPurchaseData>();
    data->itemId = price->first;
    data->itemCount = price->second;
    data->messageKey = "POPUP_CONFIRM_REFRESH_STORE";
    Engine::Ref<StoreScene> self(this);
    auto awaited2 = manager->PopupWithReturnedData(Global::SceneName::PopupConfirmPurchase, data);
    auto result = co_await awaited2;
    // Only a result of 1 goes on to the reset; closing the popup in another way changes nothing.
    if (!self || !result || result->Result != 1)
        co_return;
    auto awaited3 = self->RefreshStore();
    co_await awaited3;
}

Engine::Task<void> StoreScene::RefreshStore() {
    Server::ServerManager* server = Server();
    if (!server)
        co_return;
    Engine::Ref<StoreScene> self(this);
    // The error text is carried out of the handler because C++ does not allow co_await inside a
    // catch block; the message is shown after it.
    std::string failure;
    try {
        Server::RequestModel::StoreRefreshRequest request;
        request.shopIndex = currentTabIndex;
        auto awaited4 = server->StoreRefresh(request);
        const auto response = co_await awaited4;
        auto awaited5 = StoreFlow::Failed(response);
        if (co_await awaited5)
            co_return;
        // The server manager is fetched again because it or its save may have changed during the
        // waits.
        server = Server();
        if (!server || !server->SaveData)
            co_return;
        // Item totals are applied before the shop index is checked, so the inventory matches the
        // answer even when its index is rejected.
        for (const auto& [itemId, total] : response.itemsRemain)
            server->UpdateInventoryItem(itemId, total);
        auto& shops = server->SaveData->store.listShops;
        if (response.shopIndex < 0 || response.shopIndex >= static_cast<int>(shops.size())) {
            Engine::Log::Error("StoreScene: the reset answer names no shop " +
                               std::to_string(response.shopIndex));
            co_return;
        }
        // The save is updated whether or not the scene still exists; only the redraw depends on
        // self. The answer's own shop index is used because the player may have changed tabs while
        // waiting.
        shops[response.shopIndex].purchasedData = response.shopPurchasedData;
        shops[response.shopIndex].resetIndex = response.resetIndex;
        if (self) {
            self->RefreshShop(response.shopIndex);
            self->RefreshCurrency(response.shopIndex);
        }
    } catch (...) {
        failure = StoreFlow::Describe(std::current_exception());
    }
    if (!failure.empty()) {
        auto awaited6 = StoreFlow::ShowException(failure);
        co_await awaited6;
    }
}

}  // namespace Brennic::Ui
