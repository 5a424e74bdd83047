/*
 * Fills one star-up row from the saved inventory: the first id is the card to raise, later ids are
 * its materials, and the result card is worked out from the first.
 */
#include "ui/heroes/AutoStarUpItem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Toggle.h"
#include "server/manager/ServerManager.h"
#include "ui/herowidgets/CharacterCardViewItem.h"

namespace Brennic::Ui::InGame {

namespace {

// Points into the save's own card map, so use it at once and don't keep it. Null without a log
// means no save is loaded yet.
const Server::SaveModel::InventoryCharacterCard* Owned(const std::string& genId) {
    const Server::ServerManager* server = Server::ServerManager::Instance();
    if (!server || !server->SaveData)
        return nullptr;
    const auto& cards = server->SaveData->inventory.characterCards;
    const auto found = cards.find(genId);
    if (found == cards.end()) {
        Engine::Log::Warning("AutoStarUp: the player has no hero card \"" + genId + "\"");
        return nullptr;
    }
    return &found->second;
}

}  // namespace

void AutoStarUpItem::SetData(const std::vector<std::string>& list) {
    allCards = list;
    const Server::SaveModel::InventoryCharacterCard* main = list.empty() ? nullptr : Owned(list[0]);
    if (CharacterCardViewItem* view = mainCard.Get(); view && main)
        view->SetData(*main);
    // View i shows list[i + 1]: with three ids, views 0 and 1 are filled and view 2 is hidden.
    // Adding to i also keeps an empty list from wrapping below zero.
    for (size_t i = 0; i < requiredCards.size(); ++i) {
        CharacterCardViewItem* view = requiredCards[i].Get();
        if (!view)
            continue;
        if (i + 1 >= list.size()) {
            view->gameObject().SetActive(false);
            continue;
        }
        view->gameObject().SetActive(true);
        if (const auto* card = Owned(list[i + 1]))
            view->SetData(*card);
    }
    if (CharacterCardViewItem* view = resultCard.Get(); view && main)
        view->SetView(main->characterId, main->star + 1, main->level);
}

bool AutoStarUpItem::IsSelected() const {
    const Engine::UI::Toggle* box = toggle.Get();
    return box && box->isOn();
}

}  // namespace Brennic::Ui::InGame
