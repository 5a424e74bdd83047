#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::MainMenu {

// Registers the home base and mode tab screens in `world`: "s_base_menu" and "s_mode_menu" (their
// locked-feature popup "s_popupInfoUnlock" is the framework's), and fills the battle's hooks that
// lead from a fight result to the home base's summon and star-upgrade buttons. The composition root and tests
// call it once per world.
void RegisterHomeScenes(Engine::World& world);

}  // namespace Brennic::Ui::MainMenu
