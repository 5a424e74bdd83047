#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the shared widgets of the game's screens in `world`: the cell templates "InventoryItem"
// and "RewardItems", the tooltip layer "ToolTipLayer" (a screen puts it on a canvas of its own),
// the reward popup "s_popupReward", the item tooltip popup "s_popupItemTooltip", and the bundle
// kind of the frame tables. The composition root and tests call it once per world.
void RegisterWidgetResources(Engine::World& world);

}  // namespace Brennic::Ui::InGame
