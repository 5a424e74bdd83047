#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::MainMenu {

// Registers the main menus' scenes in `world`: the idle screen "s_idle_menu", the idle-reward
// popup "s_idleReward" and the progression popups (fast rewards, seven-day login, account level-up),
// which take their cells from the template "InventoryItem" of the shared widgets. The composition root and
// tests call it once per world, after the shared widgets.
void RegisterMenuScenes(Engine::World& world);

}  // namespace Brennic::Ui::MainMenu
