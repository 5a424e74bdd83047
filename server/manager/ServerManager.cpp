#include "server/manager/ServerManager.h"

#include "framework/scenes/SceneManagerSupporter.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Brennic::Server {

void ServerManager::Awake() {
    currentAuthorization.clear();
    if (instance_ && instance_ != this) {
        GetWorld().Destroy(gameObject());
        return;
    }
    instance_ = this;
    GetWorld().DontDestroyOnLoad(gameObject());
    // The back key waits while touches are blocked.
    Rpg::SceneManager::SceneManagerSupporter::SetBlockTouchQuery([] {
        const ServerManager* manager = Instance();
        return manager && manager->IsBlockTouch();
    });
}

void ServerManager::OnDestroy() {
    if (instance_ == this)
        instance_ = nullptr;
}

}  // namespace Brennic::Server
