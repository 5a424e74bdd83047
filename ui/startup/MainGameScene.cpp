#include "ui/startup/MainGameScene.h"

#include "ui/startup/GameFlowSeams.h"
#ifdef EMBERLODE_DEVELOPER_SCREENS
#include "ui/developer/GMTools.h"
#endif

namespace Brennic::Game {

Engine::Task<void> MainGameScene::InitData() {
    if (initialized_)
        co_return;
    Engine::Ref<MainGameScene> self(this);
    if (const auto& initBattle = GameFlowSeams::Current().initBattle) {
        Engine::Task<void> started = initBattle();
        co_await started;
    }
    if (!self)
        co_return;
#ifdef EMBERLODE_DEVELOPER_SCREENS
    // The panel removes itself as it wakes, so as a rule there is none.
    if (Ui::GMTools* panel = Ui::GMTools::Instance())
        panel->InitGeneral();
#endif
    initialized_ = true;
}

}  // namespace Brennic::Game
