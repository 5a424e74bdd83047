#pragma once

namespace Engine {
class World;
}

namespace Brennic::Game {

// Registers the scenes of the start-up road ("s_init", "s_start", "s_loading", "s_mainGame",
// "s_cinematicIntro"), the built-in battle configuration holder "Setting/ConfigManager", and puts
// the restart into the server manager's seam.
void RegisterStartupResources(Engine::World& world);

}  // namespace Brennic::Game
