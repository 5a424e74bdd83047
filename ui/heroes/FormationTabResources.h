#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the screens of the heroes tab in `world`: "s_formation" (which puts the template
// "PanelSquadFormation" on its squad tab and holds the shared 3D preview), "s_levelup",
// "s_equipmentInfo" and "s_popupExpandSlot". Needs the widgets and hero widgets registered first;
// the squad panel's template may come later (it is looked up when the screen is built).
void RegisterFormationTabScenes(Engine::World& world);

}  // namespace Brennic::Ui::InGame
