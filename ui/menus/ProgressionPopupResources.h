#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::InGame {

// Registers the progression popups in `world`: the fast rewards "s_fastRewards", the seven-day login
// "s_sevenDaysLogin" and the account level-up "s_popupLevelUpAccount" (whose opening also fills the
// main menus' level-up slot). Their item cells come from the shared widgets' template
// "InventoryItem", so the widgets register first.
void RegisterProgressionPopups(Engine::World& world);

}  // namespace Brennic::Ui::InGame
