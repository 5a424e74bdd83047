/*
 * Counts updates and requests the start scene when the count equals 2, so later updates do not
 * request it again.
 */
#include "ui/startup/InitScene.h"

#include "framework/scenes/Global.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::Game {

void InitScene::Update() {
    if (++stepWait != 2)
        return;
    Engine::Log::Info("init: loading \"s_start\"");
    GetWorld().LoadSceneAsync(Constant::Global::SceneName::StartLoading, Engine::LoadSceneMode::Single);
}

}  // namespace Brennic::Game
