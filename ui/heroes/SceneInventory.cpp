/*
 * Shows the player's items as tappable cells and hands a tapped one to the use popup. OnActive
 * does the whole rebuild from the save document and the item configuration, and OnTopView runs it
 * again, so counts changed while another scene lay on top are current on return. Taps travel from
 * a cell's callback through OnItemClicked into a popup that is not awaited. OnShown and OnHidden
 * form a pair around the close button's listener.
 */
#include "ui/heroes/SceneInventory.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "server/manager/ServerManager.h"
#include "ui/heroes/UsingConsumableScene.h"
#include "ui/hud/OverlayMenu.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame {

namespace {

using Global = Game::Constant::Global;
using MainMenu::OverlayMenu;

}  // namespace

std::string SceneInventory::SceneName() const {
    return std::string(Global::SceneName::Inventory);
}

void SceneInventory::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // Set before the early return below, so opening also completes when the configuration or the
    // save is not there.
    IsAsyncComplete = true;
    // Cells are reused by position, so after the item list shrinks the surplus ones must be hidden
    // here or they would keep showing old items.
    for (const auto& cell : listInventoryItems) {
        if (InventoryItem* item = cell.Get())
            item->gameObject().SetActive(false);
    }
    const Server::ServerManager* manager = Server::ServerManager::Instance();
    const Server::ConfigAll* config = manager ? manager->DataConfigs.get() : nullptr;
    const Server::SaveModel::User* user = manager ? manager->SaveData.get() : nullptr;
    if (!config || !user)
        return;
    const auto& flagged = OverlayMenu::ItemInventoryHasNotifications();
    size_t i = 0;
    for (const auto& [id, count] : user->inventory.items) {
        // A skipped item takes no cell, because i advances further down; the shown cells stay
        // without gaps.
        const auto* row = config->ItemConfigRef.Find(id);
        if (!row || count <= 0 || row->typeItem == Server::Enum::ItemType::Currency)
            continue;
        if (i >= listInventoryItems.size()) {
            if (!itemCellPrefab || !contentInventory)
                break;
            Engine::GameObject& made = Engine::Instantiate(itemCellPrefab, contentInventory.Get());
            auto* item = made.GetComponent<InventoryItem>();
            if (!item)
                break;
            item->HideDefaultTooltip = true;
            // The callback tests this reference at each tap instead of relying on a bare this.
            Engine::Ref<SceneInventory> self(this);
            item->OnClicked = [self](const std::string& itemId) {
                if (self)
                    self->OnItemClicked(itemId);
            };
            listInventoryItems.emplace_back(item);
        }
        InventoryItem* cell = listInventoryItems[i].Get();
        ++i;
        if (!cell)
            continue;
        cell->Init(id, count);
        cell->gameObject().SetActive(true);
        if (Engine::GameObject* dot = cell->RedDot.Get())
            dot->SetActive(flagged.contains(id));
        else
            Engine::Log::Error("Red dot game object not found");
    }
}

void SceneInventory::OnTopView() {
    if (OverlayMenu* hud = OverlayMenu::Instance())
        hud->HasItemInventoryRedDot();
    // OnActive ignores its data, so null is enough for a rebuild.
    OnActive(nullptr);
}

void SceneInventory::OnShown() {
    if (Engine::UI::Button* close = btnClose.Get()) {
        Engine::Ref<SceneInventory> self(this);
        close->onClick.AddListener([self] {
            if (self)
                self->OnClickBtnClose();
        });
    }
}

void SceneInventory::OnHidden() {
    // Without this removal each showing would add one more listener, and a single tap would call
    // Close several times.
    if (Engine::UI::Button* close = btnClose.Get())
        close->onClick.RemoveAllListeners();
    if (OverlayMenu* hud = OverlayMenu::Instance()) {
        hud->CheckRedDotSideBar();
        hud->CheckRedDotBottomBar();
    }
}

void SceneInventory::OnItemClicked(const std::string& itemId) {
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens || !GetWorld().HasScene(Global::SceneName::PopupUsingConsumable)) {
        Engine::Log::Warning("SceneInventory: there is no use popup to open");
        return;
    }
    auto data = std::make_shared<UsingConsumableScene::ConsumableSceneData>();
    data->ItemId = itemId;
    // Nothing waits for the popup's end; the cells are rebuilt by OnTopView.
    Engine::Forget(screens->Popup(Global::SceneName::PopupUsingConsumable, std::move(data)));
}

void SceneInventory::OnClickBtnClose() {
    if (auto* screens = Rpg::SceneManager::SceneManager::Instance())
        screens->Close();
}

}  // namespace Brennic::Ui::InGame
