#pragma once

namespace Engine {
class World;
}

namespace Brennic::Rpg::SceneManager {

// Registers the screen stack's built-in resources in `world`'s resource folder: "Shield" (the
// full-screen image with a button behind a popup's canvases), "Setting/SceneTransition" (the shield
// and fade object) and "Setting/SceneManager" (the manager with its settings and the main tabs).
void RegisterSceneResources(Engine::World& world);

}  // namespace Brennic::Rpg::SceneManager
