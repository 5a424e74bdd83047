#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "server/rules/Utilities.h"

namespace Brennic::Ui::InGame {

class InventoryItem;

// A row of item cells kept as a pool: filled from a reward string or dictionary, a hidden cell is
// free. Showing does not hide what was shown before; callers reset the list first.
class ListConsumableItems final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    // Cells made when the list wakes.
    int totalInitial = 0;
    // The hidden cell under the list, and the template further cells are made from.
    Engine::Ref<InventoryItem> cellTemplate;
    Engine::TemplatePtr cellSource;

    // --- State ------------------------------------------------------------------------------------
    // The pool, in creation order; only grows.
    std::vector<Engine::Ref<InventoryItem>> listInventoryItems;

    // Hides every cell.
    void ResetListInventory();
    // Reads the reward string with the shared reward parser and shows it.
    void ShowListInventoryItem(std::string_view rewards);
    // One cell per entry, in the dictionary's order; an item the table lacks is logged and skipped.
    void ShowListInventoryItem(const Rpg::Utils::DictReward& dictReward);

protected:
    void Awake() override;

private:
    InventoryItem* TakeCell();
    InventoryItem* MakeCell();
};

}  // namespace Brennic::Ui::InGame
