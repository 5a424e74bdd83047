/*
 * Stores the director in the view's coreManager if the view is a DemoViewManager, otherwise leaves
 * the hand-over to SceneContext.
 */
#include "battle/view/demo/DemoSceneContext.h"

#include "battle/view/demo/DemoViewManager.h"

namespace Brennic::Game::BattleEffect {

void DemoSceneContext::HandDirectorToView(View::IViewManager& view) {
    if (auto* demo = dynamic_cast<DemoViewManager*>(&view))
        demo->coreManager = CoreManager();
    else
        SceneContext::HandDirectorToView(view);
}

}  // namespace Brennic::Game::BattleEffect
