#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the hero growth screens in `world`: the star upgrade "s_starUpgrade" (with its auto
// popup), the blacksmith "s_blacksmith", the totem "s_totem" and the hero picker
// "s_popupChoosingHero". They take their cards, race filters and the 3D preview from the shared
// hero widgets, which must be registered first. The composition root and tests call it once per
// world.
void RegisterHeroGrowthScenes(Engine::World& world);

}  // namespace Brennic::Ui::InGame
