#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui {

// Registers the quest screen "s_quest" in `world` and fills the quest manager's HUD slots with the
// live HUD's counters and dots. The composition root and tests call it once per world, after the
// shared widgets are registered.
void RegisterQuestScenes(Engine::World& world);

}  // namespace Brennic::Ui
