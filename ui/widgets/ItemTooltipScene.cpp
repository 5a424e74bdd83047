/*
 * Opens the item tooltip popup and fills it. Show stores the id in a per-world service and then
 * asks the scene manager for the popup; OnActive reads the id back from there, ignoring its data
 * argument. Texts are looked up by the configuration id from KeyId, while the cell gets the
 * original id.
 */
#include "ui/widgets/ItemTooltipScene.h"

#include "framework/scenes/Global.h"
#include "framework/scenes/SceneManager.h"
#include "framework/ui/UiTexts.h"
#include "model/save/User.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/RewardItems.h"

namespace Brennic::Ui::MainMenu {

namespace {

// The id the popup shows next, per world.
class ItemTooltipId final : public Engine::WorldService {
public:
    explicit ItemTooltipId(Engine::World&) {}
    std::string itemId;
};

// The configuration id a tooltip is about: a card's hero or equipment id, else the id itself.
std::string KeyId(const std::string& id) {
    const Server::SaveModel::User* user = InGame::CellParts::Document();
    // A hero card's id names one owned card, so its texts are found through the card's
    // characterId. An "EC_" id is resolved the same way through equipmentId.
    if (id.starts_with("HC_")) {
        if (user) {
            if (auto card = user->inventory.characterCards.find(id);
                card != user->inventory.characterCards.end())
                return card->second.characterId;
        }
    } else if (id.starts_with("EC_")) {
        if (user) {
            if (auto card = user->inventory.equipmentCards.find(id);
                card != user->inventory.equipmentCards.end())
                return card->second.equipmentId;
        }
    } else {
        return id;
    }
    // Reached when a card id has no entry in the inventory or there is no player document; the
    // text keys are then built from the card id itself.
    Engine::Log::Warning("ItemTooltipScene: \"" + id + "\" is not a card of the player; its own id names it");
    return id;
}

}  // namespace

void ItemTooltipScene::Show(const std::string& id) {
    // Stored before the popup is requested, because OnActive takes the id from here. A second Show
    // replaces it.
    Engine::World::Current().Get<ItemTooltipId>().itemId = id;
    auto* manager = Rpg::SceneManager::SceneManager::Instance();
    if (!manager) {
        Engine::Log::Warning("ItemTooltipScene: no scene manager to open the item tooltip");
        return;
    }
    // Show doesn't wait for the popup, so it returns to the caller without knowing whether it
    // opened.
    Engine::Forget(manager->Popup(Game::Constant::Global::SceneName::PopupTooltip));
}

const std::string& ItemTooltipScene::itemId() {
    return Engine::World::Current().Get<ItemTooltipId>().itemId;
}

std::string ItemTooltipScene::SceneName() const {
    return std::string(Game::Constant::Global::SceneName::PopupTooltip);
}

void ItemTooltipScene::OnActive(std::shared_ptr<Rpg::SceneManager::Data> /*data*/) {
    // Copied, so a later Show can't change the id while this popup is being filled.
    const std::string id = itemId();
    const std::string key = KeyId(id);
    if (Engine::UI::Text* name = nameText.Get())
        name->text = Localize("TOOLTIP_NAME_" + key);
    if (Engine::UI::Text* description = descriptionText.Get())
        description->text = Localize("TOOLTIP_DESC_" + key);
    if (InGame::RewardItems* cell = rewardItem.Get())
        cell->Init(id, 0);
}

}  // namespace Brennic::Ui::MainMenu
