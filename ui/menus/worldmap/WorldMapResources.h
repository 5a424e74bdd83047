#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::MainMenu {

// Registers the world map's parts in `world`: the bundle kinds of the map scene (which comes from
// the "worldmap" bundle), the loading flow's world-map hook, the popup "s_popupAreaInfo" and the
// area marker template "AreaPoint". The composition root and tests call it once per world.
void RegisterWorldMapScenes(Engine::World& world);

}  // namespace Brennic::Ui::MainMenu
