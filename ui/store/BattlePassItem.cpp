/*
 * Draws one row of the battle pass from its configuration and the player's purchase data. Init
 * binds the row, parses both reward strings and fills the two cell lists; the two update methods
 * then find the marker objects on those cells by name and switch them. They read the save data
 * afresh on each call, so they have to run again after points, claims or the purchase of the pass
 * change. ResetView hides the cells, which stay in their lists for the next Init.
 */
#include "ui/store/BattlePassItem.h"

#include "framework/localization/LocalizationManager.h"
#include "framework/widgets/ToolTipController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui {

namespace {

// Null until the server manager and its save data exist; both update methods then leave the
// markers as they are.
const Server::SaveModel::IAPData* Iap() {
    Server::ServerManager* server = Server::ServerManager::Instance();
    return server && server->SaveData ? &server->SaveData->iap : nullptr;
}

void SetShown(Engine::GameObject* object, bool shown) {
    if (object)
        object->SetActive(shown);
}

}  // namespace

Engine::GameObject* BattlePassItem::Marker(InGame::InventoryItem& cell, const char* name) {
    Engine::Transform* found = cell.transform().Find(name);
    return found ? &found->gameObject() : nullptr;
}

// levelBattlePass takes the points the row requires, not its position; indexClaim takes the
// position, counted from 0.
void BattlePassItem::Init(const Server::ConfigModel::BattlePassConfig& config, int index) {
    levelBattlePass = config.point;
    indexClaim = index;
    ShowReward(Rpg::Utils::Utilities::ParseStringToDictReward(config.normalReward), normalItemTemplate,
               normalParent.Get(), listNormalItem);
    ShowReward(Rpg::Utils::Utilities::ParseStringToDictReward(config.premiumReward), premiumItemTemplate,
               premiumParent.Get(), listPremiumItem);
    // The index counts from 0, so 0, 4, 9 and 14 qualify: (4 + 1) % 5 is 0. The effects hang on
    // the cells, so this has to follow ShowReward.
    if (!isInitFx && (index == 0 || (index + 1) % 5 == 0)) {
        ShowFx(listNormalItem);
        ShowFx(listPremiumItem);
        isInitFx = true;
    }
}

// Reuses the cell at the same position before making one. Cells beyond the number of rewards are
// not touched, so a row bound again to fewer rewards needs ResetView first.
void BattlePassItem::ShowReward(const Rpg::Utils::DictReward& dictReward,
                                const Engine::TemplatePtr& itemTemplate, Engine::Transform* parent,
                                std::vector<Engine::Ref<InGame::InventoryItem>>& listItem) {
    std::size_t k = 0;
    for (const auto& [itemId, amount] : dictReward) {
        InGame::InventoryItem* cell = k < listItem.size() ? listItem[k].Get() : nullptr;
        if (k >= listItem.size()) {
            if (!itemTemplate)
                return;
            Engine::GameObject& made = Engine::Instantiate(*itemTemplate, parent);
            // Made hidden, and found again by these names in the update methods. Lock stays hidden
            // on normal cells, since UpdateViewNormalItem does not touch it.
            for (const char* marker : {"Cover", "Lock", "Tick"}) {
                Engine::GameObject& mark = Engine::GameObject::CreateUI(marker, &made.transform());
                mark.AddComponent<Engine::UI::Image>();
                mark.SetActive(false);
            }
            cell = made.GetComponent<InGame::InventoryItem>();
            // Stored even when null, so that list positions keep matching reward positions.
            listItem.emplace_back(cell);
        }
        ++k;
        if (!cell)
            continue;
        cell->gameObject().SetActive(true);
        cell->HideDefaultTooltip = true;
        // The cell keeps this handler and may outlast the row, so the row is held through a Ref
        // and checked on each click.
        Engine::Ref<BattlePassItem> self(this);
        cell->OnClicked = [self](const std::string& id) {
            if (self)
                self->ShowToolTip(id);
        };
        cell->Init(itemId, amount);
    }
}

void BattlePassItem::ShowFx(const std::vector<Engine::Ref<InGame::InventoryItem>>& listItem) {
    if (!fxTemplate)
        return;
    for (const auto& entry : listItem) {
        InGame::InventoryItem* cell = entry.Get();
        if (!cell)
            continue;
        Engine::GameObject& fx = Engine::Instantiate(*fxTemplate, &cell->transform());
        fx.SetActive(true);
        fx.transform().localPosition = Engine::Vector3();
        fx.transform().localScale = Engine::Vector3(1, 1, 1);
    }
}

// The id of a card the player holds is exchanged for the character or equipment id stored on it,
// and the text is looked up by that. An unknown card keeps its own id.
void BattlePassItem::ShowToolTip(const std::string& itemId) {
    std::string id = itemId;
    if (Server::ServerManager* server = Server::ServerManager::Instance(); server && server->SaveData) {
        const auto& inventory = server->SaveData->inventory;
        if (id.starts_with("HC_")) {
            if (auto card = inventory.characterCards.find(id); card != inventory.characterCards.end())
                id = card->second.characterId;
        } else if (id.starts_with("EC_")) {
            if (auto card = inventory.equipmentCards.find(id); card != inventory.equipmentCards.end())
                id = card->second.equipmentId;
        }
    }
    ToolTipController* tooltips = ToolTipController::Instance();
    LocalizationManager* texts = LocalizationManager::Instance();
    if (tooltips)
        tooltips->ShowToolTipMessage(texts ? texts->GetString("TOOLTIP_DESC_" + id) : "TOOLTIP_DESC_" + id);
}

void BattlePassItem::UpdateViewNormalItem() {
    const Server::SaveModel::IAPData* iap = Iap();
    if (!iap)
        return;
    const bool reached = iap->pointBattlePass >= levelBattlePass;
    // The claim counter works as the highest claimed index: at 3, the rows 0 to 3 are ticked if
    // reached, and row 4 is not.
    const bool claimed = reached && iap->normalBattlePassClaimed >= indexClaim;
    for (const auto& entry : listNormalItem) {
        if (InGame::InventoryItem* cell = entry.Get()) {
            SetShown(Marker(*cell, "Cover"), !reached || claimed);
            SetShown(Marker(*cell, "Tick"), claimed);
        }
    }
}

void BattlePassItem::UpdateViewPremiumItem() {
    const Server::SaveModel::IAPData* iap = Iap();
    if (!iap)
        return;
    const bool bought = iap->isPremiumBattlePass;
    const bool reached = iap->pointBattlePass >= levelBattlePass;
    // Without the pass the row stays covered and locked, whatever the points and the counter say.
    const bool claimed = bought && reached && iap->premiumBattlePassClaimed >= indexClaim;
    for (const auto& entry : listPremiumItem) {
        if (InGame::InventoryItem* cell = entry.Get()) {
            SetShown(Marker(*cell, "Cover"), !bought || !reached || claimed);
            SetShown(Marker(*cell, "Lock"), !bought);
            SetShown(Marker(*cell, "Tick"), claimed);
        }
    }
}

void BattlePassItem::ResetView() {
    for (auto* list : {&listPremiumItem, &listNormalItem}) {
        for (const auto& entry : *list) {
            if (InGame::InventoryItem* cell = entry.Get())
                cell->gameObject().SetActive(false);
        }
    }
}

void NoteBattlePass::Init(int point, bool isActive) {
    if (Engine::UI::Text* text = txtPoint.Get())
        text->text = std::to_string(point);
    if (Engine::GameObject* icon = iconActive.Get())
        icon->SetActive(isActive);
}

}  // namespace Brennic::Ui
