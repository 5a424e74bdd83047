/*
 * Sells the premium battle pass from a panel that is shown and hidden in place. Init must run
 * first: it finds the pass row, keeps its id in battlePassId and fills both reward lists once.
 * Show then enables buying if there is an id, Purchase disables it and starts RunPurchase, and
 * that ends in Hide. RunHide keeps the panel up behind the slow-purchase notice while the store
 * still holds the purchase.
 */
#include "ui/store/PopupPurchaseBattlePass.h"

#include <memory>

#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "server/rules/Utilities.h"
#include "ui/store/IAPManager.h"
#include "ui/widgets/InventoryItem.h"
#include "ui/widgets/StoreFlow.h"

namespace Brennic::Ui {

namespace {

using Rpg::Utils::Utilities;

// Appends without clearing the list or the parent, so a second call with the same rewards would
// double the cells; the once-only guard in Init prevents that.
void AddCells(const Rpg::Utils::DictReward& rewards, const Engine::TemplatePtr& cellTemplate,
              Engine::Transform* parent, std::vector<Engine::Ref<InGame::InventoryItem>>& list) {
    if (!cellTemplate)
        return;
    for (const auto& [itemId, amount] : rewards) {
        Engine::GameObject& made = Engine::Instantiate(*cellTemplate, parent);
        made.SetActive(true);
        auto* cell = made.GetComponent<InGame::InventoryItem>();
        if (cell)
            cell->Init(itemId, amount);
        list.emplace_back(cell);
    }
}

}  // namespace

void PopupPurchaseBattlePass::Init() {
    if (initialised_)
        return;
    // Set before the row is looked up, so a configuration without a battle pass is not searched
    // again by later calls.
    initialised_ = true;
    if (Engine::GameObject* root = popup.Get())
        root->SetActive(false);
    Engine::Ref<PopupPurchaseBattlePass> self(this);
    if (Engine::UI::Button* background = btnBackground.Get())
        background->onClick.AddListener([self] {
            if (self)
                self->Hide();
        });
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->onClick.AddListener([self] {
            if (self)
                self->Purchase();
        });
    Server::ServerManager* server = Server::ServerManager::Instance();
    const Server::ConfigAll* config = server ? server->DataConfigs.get() : nullptr;
    const Server::ConfigModel::IAPConfig* row = nullptr;
    if (config) {
        for (const auto& candidate : config->IAPConfig) {
            // The first battle pass row wins; later ones are ignored.
            if (candidate.shop == Server::Enum::ShopType::BattlePass) {
                row = &candidate;
                break;
            }
        }
    }
    if (!row) {
        Engine::Log::Error("PopupPurchaseBattlePass: the configuration sells no battle pass");
        if (Engine::UI::Button* buy = btnPurchase.Get())
            buy->interactable = false;
        // battlePassId stays empty, which keeps Show from enabling the button and Purchase from
        // starting.
        return;
    }
    battlePassId = row->id;
    const Rpg::Utils::DictReward bonus = Utilities::ParseStringToDictReward(row->item);
    if (Engine::UI::Text* price = txtBtnPurchase.Get()) {
        IAPManager* billing = IAPManager::Instance();
        // Without billing, the price written in the configuration is shown.
        price->text = billing ? billing->PriceText(row->id, row->price) : row->price;
    }
    // The full list joins the premium rewards of all levels and the row's own items. The list
    // below takes just the first level and the same items, so with 30 levels it leaves out the
    // rewards of the other 29.
    Rpg::Utils::DictReward total;
    for (const auto& level : config->BattlePassConfig)
        Utilities::AddDictReward(total, Utilities::ParseStringToDictReward(level.premiumReward));
    Utilities::AddDictReward(total, bonus);
    AddCells(total, templateItem, parentTotalItem.Get(), listAllItem);
    Rpg::Utils::DictReward now;
    if (!config->BattlePassConfig.empty())
        now = Utilities::ParseStringToDictReward(config->BattlePassConfig.front().premiumReward);
    Utilities::AddDictReward(now, bonus);
    AddCells(now, templateItem, parentGetNowItem.Get(), listGetNowItem);
}

void PopupPurchaseBattlePass::Show() {
    // Purchase leaves the button disabled, so each showing has to enable it again.
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->interactable = !battlePassId.empty();
    if (Engine::GameObject* root = popup.Get())
        root->SetActive(true);
}

bool PopupPurchaseBattlePass::IsShowing() const {
    const Engine::GameObject* root = popup.Get();
    // Also false when the panel itself is active but a parent is hidden.
    return root && root->activeInHierarchy();
}

void PopupPurchaseBattlePass::Purchase() {
    if (battlePassId.empty())
        return;
    // Disabled before the coroutine starts, so a second tap cannot begin another purchase.
    if (Engine::UI::Button* buy = btnPurchase.Get())
        buy->interactable = false;
    Engine::Forget(RunPurchase());
}

Engine::Task<void> PopupPurchaseBattlePass::RunPurchase() {
    Engine::Ref<PopupPurchaseBattlePass> self(this);
    // A local copy keeps the id available if the panel is destroyed while the store is awaited.
    const std::string id = battlePassId;
    if (IAPManager* billing = IAPManager::Instance()) {
        auto bought = billing->BuyProductID(id);
        co_await bought;
    } else {
        Engine::Log::Error("PopupPurchaseBattlePass: there is no store billing");
    }
    if (!self)
        co_return;
    if (self->OnPurchaseSuccess)
        self->OnPurchaseSuccess();
    // Tested again because the hook may have destroyed the panel.
    if (self)
        self->Hide();
}

void PopupPurchaseBattlePass::Hide() {
    Engine::Forget(RunHide());
}

Engine::Task<void> PopupPurchaseBattlePass::RunHide() {
    Engine::Ref<PopupPurchaseBattlePass> self(this);
    IAPManager* billing = IAPManager::Instance();
    if (billing && !battlePassId.empty() && billing->CheckHavePendingPurchase(battlePassId)) {
        auto opened = StoreFlow::ShowSlowPurchaseNotice();
        // The notice is awaited before the panel is hidden, and self is tested afterwards because
        // the panel may be gone by then.
        co_await opened;
    }
    if (self && self->popup)
        self->popup->SetActive(false);
}

}  // namespace Brennic::Ui
