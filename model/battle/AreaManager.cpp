/*
 * Fetches the campaign position from whichever world is current at each call.
 */
#include "model/battle/AreaManager.h"

namespace Brennic::Game::Logic {

AreaManager& AreaManager::Instance() {
    return Engine::World::Current().Get<AreaManager>();
}

}  // namespace Brennic::Game::Logic
