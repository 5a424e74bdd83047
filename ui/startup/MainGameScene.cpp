/*
 * Runs the injected battle start once per scene object, with overlapping callers queued behind the
 * run in progress.
 */
#include "ui/startup/MainGameScene.h"

#include "platform/core/Awaitables.h"
#include "ui/widgets/GameFlowSeams.h"

namespace Brennic::Game {

Engine::Task<void> MainGameScene::InitData() {
    Engine::Ref<MainGameScene> self(this);
    auto turn = Engine::WaitUntil([self] { return !self || !self->initializing_; });
    co_await turn;
    if (!self || initialized_)
        co_return;
    initializing_ = true;
    try {
        if (const auto& initBattle = GameFlowSeams::Current().initBattle) {
            Engine::Task<void> started = initBattle();
            co_await started;
        }
    } catch (...) {
        // Lowered before the rethrow, or waiting calls would never wake; initialized_ stays false,
        // so the next of them tries the start again.
        if (self)
            initializing_ = false;
        throw;
    }
    if (!self)
        co_return;
    initializing_ = false;
    if (const auto& developer = GameFlowSeams::Current().initDeveloperPanel)
        developer();
    initialized_ = true;
}

}  // namespace Brennic::Game
