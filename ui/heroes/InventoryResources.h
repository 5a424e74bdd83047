#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the bag "s_inventory" and the use popup "s_popupUsingConsumable" in `world`; their
// cells are the shared widgets' "InventoryItem", looked up when a scene is built.
void RegisterInventoryScenes(Engine::World& world);

}  // namespace Brennic::Ui::InGame
