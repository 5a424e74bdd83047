#include "server/manager/ServerManager.h"

#include "framework/scenes/SceneManagerSupporter.h"
#include "model/config/ConfigAll.h"

namespace Brennic::Server {

void ServerManager::OnSingletonAwake() {
    AwakeStartup();
    // The back key waits while touches are blocked.
    Rpg::SceneManager::SceneManagerSupporter::SetBlockTouchQuery([] {
        const ServerManager* manager = Instance();
        return manager && manager->IsBlockTouch();
    });
}

}  // namespace Brennic::Server
