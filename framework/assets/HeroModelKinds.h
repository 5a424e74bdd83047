#pragma once

namespace Engine {
class World;
}

namespace Brennic::Game::View {

// Registers the bundle kinds of hero-model content: "Character3DModel", "Weapon3DModel",
// "TattooTexture" and "AnimatorData". The composition root and tests call it once per world, before
// bundles open.
void RegisterHeroModelKinds(Engine::World& world);

}  // namespace Brennic::Game::View
