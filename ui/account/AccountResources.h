#pragma once

#include <string>

namespace Engine {
class Transform;
class World;
}  // namespace Engine

namespace Brennic::Ui::Account {

// Registers the account screens in `world`: the profile "s_profile", the settings "s_setting", the
// link-account and switch-account popups, the server popup, the gift-code popup and the community
// popup. The composition root and tests call it once per world.
void RegisterAccountScenes(Engine::World& world);

}  // namespace Brennic::Ui::Account
