#pragma once

namespace Engine {
class World;
}

namespace Brennic::Ui::Mail {

// Registers the mailbox in `world`: the start-up hook that makes the persistent mailbox cache, the
// mailbox popup "s_popupMailbox" with its row template and the single-mail popup "s_popupMailItem".
// Their reward cells come from the shared widgets' template "InventoryItem", so the widgets register
// first. The composition root and tests call it once per world.
void RegisterMailScenes(Engine::World& world);

}  // namespace Brennic::Ui::Mail
