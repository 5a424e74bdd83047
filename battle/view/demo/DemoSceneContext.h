#pragma once

#include "battle/view/SceneContext.h"

namespace Brennic::Game::BattleEffect {

// The installer of the battle-effect demo scene: the demo view and the director, bound as in the
// application's battle scene; the demo view hands the director on to its fighter views.
class DemoSceneContext final : public SceneContext {
protected:
    void HandDirectorToView(View::IViewManager& view) override;
};

}  // namespace Brennic::Game::BattleEffect
