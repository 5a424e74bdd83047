/*
 * Shows one configured bundle in a reusable popup and runs its purchase. OnActive resets the state
 * of the opening, copies the row and draws it; Purchase buys through the store or the game server;
 * OnHidden then publishes the result and checks for a purchase still pending. The opener waits in
 * OnDataReturned on the shared returnedData, where -1 means that the popup has not been hidden
 * yet. hasRow_ gates both buying and the pending check, so an unknown row can do neither.
 */
#include "ui/store/PopupBundleInfo.h"

#include <algorithm>
#include <cctype>

#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "model/response/StoreResponses.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/store/BundleItem.h"
#include "ui/store/IAPManager.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/StoreFlow.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using Server::Enum::ShopType;
// Only a starting stock: ShowRewards makes more cells when a bundle needs them.
constexpr int kInitialCells = 5;

// Battle pass is left out, so its pending purchase brings the notice but is not recorded by
// OnTapBtnClose.
bool IsDealShop(ShopType shop) {
    return shop == ShopType::ShinyOre || shop == ShopType::DailyDeal || shop == ShopType::WeeklyDeal ||
           shop == ShopType::MonthlyDeal;
}

}  // namespace

std::string PopupBundleInfo::SceneName() const {
    return std::string(Global::SceneName::PopupBundleInfo);
}

void PopupBundleInfo::OnAwake() {
    for (int i = 0; i < kInitialCells && cellTemplate; ++i) {
        Engine::GameObject& made = Engine::Instantiate(*cellTemplate, inventoryParent.Get());
        // Inactive marks a cell as free for ShowRewards.
        made.SetActive(false);
        listInventoryItems.emplace_back(made.GetComponent<InventoryItem>());
    }
    if (Engine::UI::Button* close = btnClose.Get())
        close->onClick.AddListener([this] { OnKeyBack(); });
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->onClick.AddListener([this] { OnTapBtnPurchase(); });
}

void PopupBundleInfo::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    IsAsyncComplete = true;
    if (!data)
        return;
    // The popup object is reused, so the marks of the previous opening must go. purchasing_ is not
    // reset: a purchase still running from an earlier opening keeps blocking a new one.
    isPurchased = false;
    slowNoticed_ = false;
    returnedData->Result = -1;
    auto opening = DataAs<PopupBundleInfoData>(data);
    Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigModel::IAPConfig* row =
        server && server->DataConfigs ? server->DataConfigs->IAPConfigRef.Find(opening->IapConfigId)
                                      : nullptr;
    hasRow_ = row != nullptr;
    if (!row) {
        Engine::Log::Error("PopupBundleInfo: there is no IAP row \"" + opening->IapConfigId + "\"");
        iapConfig = {};
        // Clears the cells left from an earlier bundle, as the popup stays visible until the next
        // frame.
        ShowRewards({});
        if (Engine::UI::Button* buy = btnPurchase.Get())
            buy->interactable = false;
        // Closing waits a frame, since this call is itself part of the opening.
        Engine::Forget(CloseNextFrame());
        return;
    }
    // A copy, so the popup does not depend on the configuration row afterwards.
    iapConfig = *row;
    RefreshUI();
}

void PopupBundleInfo::RefreshUI() {
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->interactable = true;
    bool closing = false;
    if (iapConfig.shop == ShopType::BattlePass) {
        Server::ServerManager* server = Server::ServerManager::Instance();
        closing = server && server->SaveData && server->SaveData->iap.isPremiumBattlePass;
    } else if (iapConfig.shop != ShopType::ShinyOre) {
        closing = iapConfig.timesPurchase - BundleItem::PurchasedCount(iapConfig) <= 0;
    }
    if (closing)
        Engine::Forget(CloseNextFrame());
    // An owned battle pass skips drawing; a sold-out deal is still drawn for the frame before it
    // closes.
    if (closing && iapConfig.shop == ShopType::BattlePass)
        return;

    Rpg::Utils::DictReward rewards = Rpg::Utils::Utilities::ParseStringToDictReward(iapConfig.item);
    // The bonus is merged in only while the count for this row is 0, so it disappears from the
    // list after the first purchase.
    if (iapConfig.shop == ShopType::ShinyOre && BundleItem::PurchasedCount(iapConfig) == 0)
        Rpg::Utils::Utilities::AddDictReward(
            rewards, Rpg::Utils::Utilities::ParseStringToDictReward(iapConfig.bonusReward));
    ShowRewards(rewards);
    if (Engine::UI::Text* content = txtContent.Get()) {
        std::string key = "STRING_CONTENT_DESCRIPTION_" + iapConfig.id;
        // Upper-cases the whole key, so an id "pack_a" ends it as "PACK_A". The unsigned char
        // parameter matters because toupper is undefined for negative values.
        std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::toupper(c); });
        LocalizationManager* texts = LocalizationManager::Instance();
        content->text = texts ? texts->GetStringFormat(key, iapConfig.timesPurchase) : key;
    }
}

void PopupBundleInfo::ShowRewards(const Rpg::Utils::DictReward& rewards) {
    // Frees every cell first; the loop below then takes them in list order. Seven rewards with
    // five cells in stock reuse the five and make two more, which stay for later openings.
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
    for (const auto& [itemId, amount] : rewards) {
        InventoryItem* cell = nullptr;
        for (const auto& entry : listInventoryItems) {
            // activeSelf looks at the cell's own flag. Testing the hierarchy would make cells
            // already filled look free whenever a parent is inactive.
            if (InventoryItem* free = entry.Get(); free && !free->gameObject().activeSelf()) {
                cell = free;
                break;
            }
        }
        if (!cell && cellTemplate) {
            Engine::GameObject& made = Engine::Instantiate(*cellTemplate, inventoryParent.Get());
            cell = made.GetComponent<InventoryItem>();
            listInventoryItems.emplace_back(cell);
        }
        if (cell) {
            cell->gameObject().SetActive(true);
            cell->Init(itemId, amount);
        }
    }
}

Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> PopupBundleInfo::OnDataReturned() {
    // The shared pointer is copied so that the wait and the returned value do not depend on the
    // popup staying alive.
    auto result = returnedData;
    auto awaited1 = Engine::WaitUntil([result] { return result->Result != -1; });
    co_await awaited1;
    co_return result;
}

void PopupBundleInfo::OnHidden() {
    // This write releases the waiter in OnDataReturned. It comes from the attempt flag, so a
    // failed purchase also gives 1.
    returnedData->Result = isPurchased ? 1 : 0;
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
    OnTapBtnClose();
}

void PopupBundleInfo::OnTapBtnClose() {
    IAPManager* billing = IAPManager::Instance();
    // slowNoticed_ limits the notice to one per opening.
    if (!hasRow_ || slowNoticed_ || !billing || !billing->CheckHavePendingPurchase(iapConfig.id))
        return;
    // The store still holds the purchase: it counts as bought until the store reports it, and its
    // goods then go to the mailbox.
    slowNoticed_ = true;
    if (IsDealShop(iapConfig.shop))
        billing->RecordSlowPurchase(iapConfig.id);
    Engine::Forget(StoreFlow::ShowSlowPurchaseNotice());
}

void PopupBundleInfo::OnTapBtnPurchase() {
    // Blocks a second tap while a purchase is in flight.
    if (!hasRow_ || purchasing_)
        return;
    Engine::Forget(Purchase());
}

void PopupBundleInfo::CloseSelf() {
    if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance())
        manager->Close(SceneName());
}

Engine::Task<void> PopupBundleInfo::CloseNextFrame() {
    // The popup may be destroyed during the wait, so it is tested again before closing.
    Engine::Ref<PopupBundleInfo> self(this);
    auto awaited2 = Engine::NextFrame();
    co_await awaited2;
    if (self)
        self->CloseSelf();
}

Engine::Task<void> PopupBundleInfo::Purchase() {
    Engine::Ref<PopupBundleInfo> self(this);
    isPurchased = true;
    purchasing_ = true;
    // The destructor clears purchasing_ on every way out, including the early co_return lines and
    // exceptions. It lives to the end of the coroutine, so buying stays blocked while an error
    // message is awaited.
    struct End {
        Engine::Ref<PopupBundleInfo> self;
        ~End() {
            if (self)
                self->purchasing_ = false;
        }
    } end{self};
    // Copied because the popup may be reopened with another row, or destroyed, while the purchase
    // is awaited.
    const Server::ConfigModel::IAPConfig row = iapConfig;
    std::string failure;
    try {
        // The store id only decides the route; billing is given the row's own id. This route
        // closes the popup whatever the purchase came to, unless an exception is thrown.
        if (!row.bundleId.empty()) {
            if (IAPManager* billing = IAPManager::Instance()) {
                auto awaited3 = billing->BuyProductID(row.id);
                co_await awaited3;
            } else
                Engine::Log::Error("PopupBundleInfo: there is no store billing");
            if (self)
                self->CloseSelf();
            co_return;
        }
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (!server)
            co_return;
        Server::RequestModel::PurchaseConsumableIapRequest request;
        request.receipt = std::string();
        request.configId = row.id;
        auto awaited4 = server->PurchaseConsumableIap(request);
        const auto response = co_await awaited4;
        auto awaited5 = StoreFlow::Failed(response);
        // A failed response leaves the popup open, so the player can try again.
        if (co_await awaited5)
            co_return;
        Rpg::Utils::DictReward gains = IAPManager::ApplyPurchase(response, true);
        if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance()) {
            auto data = std::make_shared<PopupReward::PopupRewardData>();
            data->DictRewardItems = std::move(gains);
            LocalizationManager* texts = LocalizationManager::Instance();
            data->Title = texts ? texts->GetString("STRING_TITLE_IAP_SUCCESS") : "STRING_TITLE_IAP_SUCCESS";
            // The reward popup is awaited before this one is closed.
            auto awaited6 = manager->PopupAndClose(Global::SceneName::PopupReward, data);
            co_await awaited6;
        }
        if (self)
            self->CloseSelf();
    } catch (...) {
        // co_await is not allowed inside a catch handler, so the message is kept and shown after
        // the block.
        failure = StoreFlow::Describe(std::current_exception());
    }
    if (!failure.empty()) {
        auto awaited7 = StoreFlow::ShowException(failure);
        co_await awaited7;
    }
}

}  // namespace Brennic::Ui::InGame
