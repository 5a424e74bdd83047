/*
 * Draws a store tile from one row of the IAP table and opens the bundle popup when it is tapped.
 * InitDataView stores the row, and the later steps, from RefreshView to the popup, work from that
 * copy. RefreshView has two layouts: shiny ore shows one amount and its first-time bonus, the
 * other shops show reward cells, the purchases left and the sold-out cover. Both start from
 * PurchasedCount, worked out anew each time, so the tile follows the save data only when it is
 * refreshed.
 */
#include "ui/store/BundleItem.h"

#include <algorithm>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/store/IAPManager.h"
#include "ui/store/PopupBundleInfo.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui {

namespace {

using Server::Enum::ShopType;

std::string Text(std::string_view key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : std::string(key);
}

// Null for a shop without a purchase record here; its rows then count as 0 purchases.
const std::vector<std::string>* DealList(const Server::SaveModel::IAPData& iap, ShopType shop) {
    switch (shop) {
        case ShopType::ShinyOre:
            return &iap.listBundleShinyOre;
        case ShopType::DailyDeal:
            return &iap.listBundleDailyDeal;
        case ShopType::WeeklyDeal:
            return &iap.listBundleWeeklyDeal;
        case ShopType::MonthlyDeal:
            return &iap.listBundleMonthlyDeal;
        default:
            return nullptr;
    }
}

}  // namespace

void BundleItem::Awake() {
    if (Engine::UI::Button* button = btnPurchase.Get())
        button->onClick.AddListener([this] { ListenerBtnPurchase(); });
}

int BundleItem::PurchasedCount(const Server::ConfigModel::IAPConfig& row) {
    Server::ServerManager* server = Server::ServerManager::Instance();
    int count = 0;
    if (server && server->SaveData) {
        // Counts repeated ids: a list of A, B, A gives 2 for the row A.
        if (const std::vector<std::string>* list = DealList(server->SaveData->iap, row.shop))
            count = static_cast<int>(std::count(list->begin(), list->end(), row.id));
    }
    // The same shops as in DealList. Purchases the store still holds are added, so 1 recorded and
    // 1 held give 2.
    if (row.shop == ShopType::ShinyOre || row.shop == ShopType::DailyDeal ||
        row.shop == ShopType::WeeklyDeal || row.shop == ShopType::MonthlyDeal) {
        if (IAPManager* billing = IAPManager::Instance())
            count += billing->SlowPurchaseCount(row.id);
    }
    return count;
}

void BundleItem::InitDataView(const Server::ConfigModel::IAPConfig& row, const std::string& icon) {
    // Has to come before RefreshView, which reads the row from iapConfig.
    iapConfig = row;
    if (Engine::UI::Image* image = imgIcon.Get()) {
        image->sprite = icon;
        image->SetNativeSize();
    }
    if (Engine::UI::Text* price = txtPrice.Get()) {
        IAPManager* billing = IAPManager::Instance();
        price->text = billing ? billing->PriceText(row.id, row.price) : row.price;
    }
    RefreshView();
}

void BundleItem::RefreshView() {
    const Rpg::Utils::DictReward rewards = Rpg::Utils::Utilities::ParseStringToDictReward(iapConfig.item);
    const int count = PurchasedCount(iapConfig);
    if (iapConfig.shop == ShopType::ShinyOre) {
        const bool bought = count > 0;
        if (Engine::UI::Text* badge = txtBonusFirstTime.Get()) {
            if (Engine::Transform* parent = badge->transform().parent())
                parent->gameObject().SetActive(!bought);
            badge->text = Text("STRING_DOUBLE_FIRST_TIME");
        }
        if (rewards.Empty()) {
            Engine::Log::Error("BundleItem: the row " + iapConfig.id + " gives nothing");
            return;
        }
        // Shiny ore shows the first reward only; the check for an empty list above is what makes
        // reading it valid.
        const auto& [itemId, amount] = *rewards.begin();
        const std::string name = Text("STRING_NAME_" + itemId);
        if (Engine::UI::Text* value = txtValue.Get())
            value->text = std::to_string(amount) + " " + name;
        // The bonus equals the base amount: 100 shows as +100 before the first purchase and as an
        // empty text after it.
        if (Engine::UI::Text* bonus = txtBonusValue.Get())
            bonus->text = bought ? std::string() : "+" + std::to_string(amount) + " " + name;
        return;
    }
    // With timesPurchase 3, a count of 2 leaves 1 purchase and a count of 3 shows the cover.
    if (Engine::GameObject* cover = soldOut.Get())
        cover->SetActive(count >= iapConfig.timesPurchase);
    std::size_t i = 0;
    for (const auto& [itemId, amount] : rewards) {
        InGame::InventoryItem* cell =
            i < listInventoryItems.size() ? listInventoryItems[i].Get() : InitItemView();
        ++i;
        if (!cell)
            continue;
        cell->gameObject().SetActive(true);
        cell->HideDefaultTooltip = true;
        cell->Init(itemId, amount);
    }
    // Hides cells left over from a longer reward list: with 2 rewards and 4 cells, the cells at 2
    // and 3 are hidden.
    for (; i < listInventoryItems.size(); ++i) {
        if (InGame::InventoryItem* cell = listInventoryItems[i].Get())
            cell->gameObject().SetActive(false);
    }
    if (Engine::UI::Text* left = txtPurchaseTime.Get()) {
        LocalizationManager* texts = LocalizationManager::Instance();
        // The count may exceed the limit, and the text must not show a negative number.
        const int remaining = std::max(0, iapConfig.timesPurchase - count);
        left->text =
            texts ? texts->GetStringFormat("STRING_TIME_PURCHASE", remaining) : std::to_string(remaining);
    }
}

// A hidden cell is handed out before a copy is made. The caller has to show it before asking
// again, or the same cell comes back.
InGame::InventoryItem* BundleItem::InitItemView() {
    for (const auto& entry : listInventoryItems) {
        if (InGame::InventoryItem* cell = entry.Get(); cell && !cell->gameObject().activeInHierarchy())
            return cell;
    }
    if (!cellTemplate) {
        Engine::Log::Error("BundleItem: no reward cell template");
        return nullptr;
    }
    Engine::GameObject& made = Engine::Instantiate(*cellTemplate, content.Get());
    auto* cell = made.GetComponent<InGame::InventoryItem>();
    listInventoryItems.emplace_back(cell);
    return cell;
}

void BundleItem::ResetView() {
    for (const auto& entry : listInventoryItems) {
        if (InGame::InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
}

void BundleItem::ListenerBtnPurchase() {
    Engine::Forget(OpenPopup());
}

Engine::Task<void> BundleItem::OpenPopup() {
    Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager)
        co_return;
    auto data = std::make_shared<InGame::PopupBundleInfo::PopupBundleInfoData>();
    data->IapConfigId = iapConfig.id;
    // The tile may be destroyed while the popup is open, so it is held through a Ref and checked
    // after the wait.
    Engine::Ref<BundleItem> self(this);
    auto awaited1 = manager->PopupWithReturnedData(Game::Constant::Global::SceneName::PopupBundleInfo, data);
    auto result = co_await awaited1;
    if (!self || !result || result->Result != 1)
        co_return;
    if (self->OnPurchaseIapSuccess)
        self->OnPurchaseIapSuccess();
    // Checked again, because the owner's callback may have destroyed the tile.
    if (self)
        self->RefreshView();
}

}  // namespace Brennic::Ui
