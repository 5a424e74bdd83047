#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::MainMenu {

// Registers the HUD overlay's scene "s_overlay_menu" in `world`. The composition root and tests call
// it once per world.
void RegisterHudScenes(Engine::World& world);

}  // namespace Brennic::Ui::MainMenu
