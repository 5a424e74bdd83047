#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::Gacha {

// Registers the summoning screens in `world`: "s_gacha" (the header, the three tabs, the summon
// tab with its types, prices, rates, chest and wish list, the level reset and retire tabs) and the
// reveal "s_gacha_cinematic" (the box scene, the card camera, ten cards and a single card, the
// showcase). The composition root and tests call it once per world, after the shared widgets and the
// hero widgets are registered.
void RegisterSummonScenes(Engine::World& world);

}  // namespace Brennic::Ui::Gacha
