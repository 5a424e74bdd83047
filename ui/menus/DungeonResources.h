#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::MainMenu {

// Registers the dungeon screen "s_dungeon" in `world` (its reward cells are the shared widgets'
// "InventoryItem"); RegisterMenuScenes calls it.
void RegisterDungeonScene(Engine::World& world);

}  // namespace Brennic::Ui::MainMenu
