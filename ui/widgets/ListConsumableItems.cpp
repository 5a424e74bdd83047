/*
 * Fills a row of item cells from a pool in which a cell's own active flag is the only mark that it
 * is taken. Awake stocks the pool with hidden cells; each entry shown takes the first hidden one
 * or has another made. Successive shows therefore add up until ResetListInventory hides the cells
 * for reuse.
 */
#include "ui/widgets/ListConsumableItems.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "ui/widgets/InventoryItem.h"

namespace Brennic::Ui::InGame {

void ListConsumableItems::Awake() {
    // The authored cell is hidden but not put in the pool, so TakeCell cannot hand it out.
    if (InventoryItem* shown = cellTemplate.Get())
        shown->gameObject().SetActive(false);
    for (int i = 0; i < totalInitial; ++i) {
        if (InventoryItem* cell = MakeCell())
            cell->gameObject().SetActive(false);
    }
}

InventoryItem* ListConsumableItems::MakeCell() {
    if (!cellSource) {
        Engine::Log::Error("ListConsumableItems \"" + name() + "\": no cell template");
        return nullptr;
    }
    Engine::GameObject& made = Engine::Instantiate(*cellSource, &transform());
    auto* cell = made.GetComponent<InventoryItem>();
    listInventoryItems.emplace_back(cell);
    return cell;
}

InventoryItem* ListConsumableItems::TakeCell() {
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get(); cell && !cell->gameObject().activeSelf()) {
            // Activating the cell claims it; otherwise the next entry would get the same one. With
            // three cells of which two are visible, showing two entries takes the third and makes
            // a fourth.
            cell->gameObject().SetActive(true);
            return cell;
        }
    }
    InventoryItem* cell = MakeCell();
    if (cell)
        cell->gameObject().SetActive(true);
    return cell;
}

void ListConsumableItems::ResetListInventory() {
    for (const auto& entry : listInventoryItems) {
        if (InventoryItem* cell = entry.Get())
            cell->gameObject().SetActive(false);
    }
}

void ListConsumableItems::ShowListInventoryItem(std::string_view rewards) {
    ShowListInventoryItem(Rpg::Utils::Utilities::ParseStringToDictReward(rewards));
}

void ListConsumableItems::ShowListInventoryItem(const Rpg::Utils::DictReward& dictReward) {
    for (const auto& [id, amount] : dictReward) {
        if (InventoryItem* cell = TakeCell())
            cell->Init(id, amount);  // an unknown item hides its cell again, which frees it
    }
}

}  // namespace Brennic::Ui::InGame
