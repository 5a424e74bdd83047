#pragma once

#include "framework/scenes/Data.h"

namespace Brennic::Ui::Gacha {

// The kinds of inventory whose slots the slot purchase popup sells.
enum class InventoryType { Character = 0, Equipment = 1 };

// The opening argument of the slot purchase popup "s_popupExpandSlot": which slots it sells. The
// popup comes with the inventory's screens; the summon screen opens it by its key.
class ExpandSlotData : public Rpg::SceneManager::Data {
public:
    Ui::Gacha::InventoryType InventoryType = Ui::Gacha::InventoryType::Character;
};

}  // namespace Brennic::Ui::Gacha
