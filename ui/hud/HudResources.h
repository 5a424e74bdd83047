#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::MainMenu {

// Registers the HUD overlay's scene "s_overlay_menu" in `world` and fills the start-up road's HUD
// slots (GameFlowSeams::overlayMenu and changeOverlayShowSetting), which the screen areas call too.
// The composition root and tests call it once per world.
void RegisterHudScenes(Engine::World& world);

}  // namespace Brennic::Ui::MainMenu
