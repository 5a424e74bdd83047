/*
 * Ties four kind names, each spelled like its class, to the hero-model component classes in the
 * type registry of the world passed in, not the current one, so a second world needs its own call.
 */
#include "framework/assets/HeroModelKinds.h"

#include "framework/assets/AnimatorData.h"
#include "framework/assets/Character3DModel.h"
#include "framework/assets/TattooTexture.h"
#include "framework/assets/Weapon3DModel.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/World.h"

namespace Brennic::Game::View {

void RegisterHeroModelKinds(Engine::World& world) {
    auto& types = world.Get<Engine::BundleComponentTypes>();
    types.Register<Character3DModel>("Character3DModel");
    types.Register<Weapon3DModel>("Weapon3DModel");
    types.Register<TattooTexture>("TattooTexture");
    types.Register<AnimatorData>("AnimatorData");
}

}  // namespace Brennic::Game::View
