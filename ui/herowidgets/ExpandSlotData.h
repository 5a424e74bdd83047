#pragma once

#include "ui/herowidgets/PopupExpandSlot.h"

namespace Brennic::Ui::Gacha {

// The opening argument of the slot purchase popup "s_popupExpandSlot" (PopupExpandSlot), under the
// names the summon screen and the bag use.
using InventoryType = InGame::InventoryType;
using ExpandSlotData = InGame::PopupExpandSlot::ExpandSlotData;

}  // namespace Brennic::Ui::Gacha
