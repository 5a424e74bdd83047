/*
 * Confirms and carries out the purchase of one shop slot, then reports the result to whoever
 * opened the popup. ShowData copies the slot and its cost into the popup, and item-change events
 * keep isEnoughResource current while it waits for a tap. PurchaseItem sends the request, writes
 * the answer into the save data, sets returnedData and closes the popup. OnDataReturned waits for
 * the popup to go inactive before handing over that result, so the result must be set before
 * closing.
 */
#include "ui/store/PurchasingItemScene.h"

#include "framework/events/EventBase.h"
#include "framework/events/EventObsever.h"
#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "framework/widgets/ToolTip.h"
#include "model/response/StoreResponses.h"
#include "platform/core/Awaitables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/hud/StoreCalls.h"
#include "ui/widgets/PopupReward.h"
#include "ui/widgets/RewardItems.h"
#include "ui/widgets/ServerFlow.h"
#include "ui/widgets/StoreFlow.h"

namespace Brennic::Ui {

namespace {

using Global = Game::Constant::Global;

std::string Text(std::string_view key) {
    LocalizationManager* texts = LocalizationManager::Instance();
    return texts ? texts->GetString(key) : std::string(key);
}

}  // namespace

std::string PurchasingItemScene::SceneName() const {
    return std::string(Global::SceneName::PopupPurchasingItem);
}

// The subscription lasts until OnDestroy, not just while the popup is visible.
void PurchasingItemScene::OnAwake() {
    registration_ = EventSystem::EventObsever::Instance().RegisterEvent<EventItemChange>(this);
}

void PurchasingItemScene::OnDestroy() {
    registration_.Reset();
}

void PurchasingItemScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) {
    // Starts each opening as not bought, so an earlier purchase is not reported again; only a
    // completed purchase sets it to 1.
    returnedData->Result = 0;
    IsAsyncComplete = true;
    if (data)
        ShowData(*DataAs<PurchaseItemPopupData>(data));
}

void PurchasingItemScene::ShowData(const PurchaseItemPopupData& data) {
    shopIndex = data.ShopIndex;
    slotId = data.SlotId;
    isEnoughResource = data.IsEnoughResource;
    itemCostId = data.ItemCostId;
    itemCostCount = data.ItemCostCount;
    if (Engine::UI::Text* name = nameText.Get())
        name->text = Text("TOOLTIP_NAME_" + data.ItemId);
    if (Engine::UI::Text* description = descriptionText.Get())
        description->text = Text("TOOLTIP_DESC_" + data.ItemId);
    if (InGame::RewardItems* cell = rewardItem.Get())
        cell->Init(data.ItemId, data.ItemCount);
    if (Engine::UI::Image* icon = costItemImage.Get()) {
        const IconManager* icons = IconManager::Instance();
        Engine::SpritePtr sprite = icons ? icons->GetItemIcon(itemCostId) : nullptr;
        // An item without an icon gets an empty sprite name, which replaces the one left by the
        // previous item.
        icon->sprite = sprite ? sprite->name() : std::string();
    }
    if (ToolTip* tooltip = costItemTooltip.Get())
        tooltip->SetKeyForItem(itemCostId);
    if (Engine::UI::Text* cost = costItemText.Get())
        cost->text = NumberFormatter::NumberFormat(itemCostCount);
    StoreFlow::SetPriceColour(costItemText.Get(), isEnoughResource);
}

void PurchasingItemScene::OnEvent(const EventBase& eventBase) {
    // The id is tested before the static_cast below, which does no check of its own.
    if (eventBase.Id != EventEnum::ItemsChange)
        return;
    const auto& change = static_cast<const EventItemChange&>(eventBase);
    if (change.IdItems != itemCostId)
        return;
    // Holding exactly the cost is enough: at a cost of 500, a total of 500 allows the purchase and
    // 499 does not.
    isEnoughResource = change.TotalValue >= itemCostCount;
    StoreFlow::SetPriceColour(costItemText.Get(), isEnoughResource);
}

// Finishes once the popup is inactive or destroyed. Called before the popup is active, it would
// finish at once with whatever result is stored.
Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> PurchasingItemScene::OnDataReturned() {
    Engine::Ref<PurchasingItemScene> self(this);
    auto awaited1 = Engine::WaitUntil([self] { return !self || !self->gameObject().activeInHierarchy(); });
    co_await awaited1;
    // A restart may have destroyed the popup meanwhile.
    co_return self ? self->returnedData : nullptr;
}

void PurchasingItemScene::OnPurchaseButtonClicked() {
    if (isEnoughResource) {
        // A tap during a running purchase is ignored, so one confirmation sends one request.
        if (!purchasing_)
            Engine::Forget(PurchaseItem());
        return;
    }
    // A shortage of this item leads to the store offer; other items get only a toast.
    if (itemCostId == "CUR2") {
        Engine::Forget(InGame::ServerFlow::OfferStoreForShortage());
        return;
    }
    StoreFlow::ToastShortage(itemCostId);
}

Engine::Task<void> PurchasingItemScene::PurchaseItem() {
    Engine::Ref<PurchasingItemScene> self(this);
    purchasing_ = true;
    struct End {
        Engine::Ref<PurchasingItemScene> self;
        ~End() {
            if (self)
                self->purchasing_ = false;
        }
    } end{self};
    // Kept locally because the dungeon-store check after the wait must use the shop the request
    // was sent for, even if ShowData has changed shopIndex since.
    const int shop = shopIndex;
    // C++ does not allow co_await inside a catch block, so the handler only stores the text and
    // the message is shown after it.
    std::string failure;
    try {
        Server::ServerManager* server = Server::ServerManager::Instance();
        if (!server)
            co_return;
        Server::RequestModel::StorePurchaseRequest request;
        request.shopIndex = shop;
        request.slotId = slotId;
        auto awaited3 = server->StorePurchase(request);
        const auto response = co_await awaited3;
        auto awaited4 = StoreFlow::Failed(response);
        // A failed answer ends here, before the save data is touched, and leaves the popup open.
        if (co_await awaited4)
            co_return;
        // Fetched again because the manager or its save data may have gone during the waits.
        server = Server::ServerManager::Instance();
        if (!server || !server->SaveData)
            co_return;
        Rpg::Utils::DictReward gains;
        for (const auto& [itemId, total] : response.itemsPurchased) {
            // The answer carries new totals, not amounts gained, so the gain is the total less
            // what is held: 50 against 30 held gives 20. It must be taken before the update on the
            // next line, after which the difference would be 0.
            gains.Set(itemId, static_cast<int>(total - StoreFlow::Held(itemId)));
            server->UpdateInventoryItem(itemId, total);
        }
        for (const auto& [itemId, total] : response.itemsRemain)
            server->UpdateInventoryItem(itemId, total);
        auto& shops = server->SaveData->store.listShops;
        // The index comes from the answer, so it is checked before use. A bad one is logged, and
        // the rest of the purchase still goes through because the items are already stored.
        if (response.shopIndex >= 0 && response.shopIndex < static_cast<int>(shops.size()))
            shops[response.shopIndex].purchasedData[response.slotId] = 1;
        else
            Engine::Log::Error("PurchasingItemScene: the answer names no shop " +
                               std::to_string(response.shopIndex));
        StoreCalls::UpdateQuestProgress(Server::Enum::QuestType::PurchaseFromStore, 1);
        // A purchase in shop 1 counts towards both quests.
        if (shop == 1)
            StoreCalls::UpdateQuestProgress(Server::Enum::QuestType::PurchaseFromDungeonStore, 1);
        // Set before Close, since OnDataReturned hands the result over as soon as the popup is
        // inactive.
        if (self)
            self->returnedData->Result = 1;
        if (Rpg::SceneManager::SceneManager* manager = Rpg::SceneManager::SceneManager::Instance()) {
            manager->Close(Global::SceneName::PopupPurchasingItem);
            auto data = std::make_shared<InGame::PopupReward::PopupRewardData>();
            // The reward popup shows the gains worked out above, not the totals from the answer.
            data->DictRewardItems = std::move(gains);
            Engine::Forget(manager->Popup(Global::SceneName::PopupReward, data));
        }
    } catch (...) {
        failure = StoreFlow::Describe(std::current_exception());
    }
    if (!failure.empty()) {
        auto awaited5 = StoreFlow::ShowException(failure);
        co_await awaited5;
    }
}

}  // namespace Brennic::Ui
