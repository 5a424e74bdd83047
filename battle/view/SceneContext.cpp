/*
 * Instantiates the view and director templates once under the context's own object and connects
 * them. The view comes first because the director's Setup takes it as an argument; the view
 * receives the director last.
 */
#include "battle/view/SceneContext.h"

#include "battle/logic/director/CoreManager.h"
#include "battle/view/ViewManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace Brennic::Game::BattleEffect {

void SceneContext::InstallBindings() {
    if (installed)
        return;
    // Set before anything is instantiated, so a nested call during the installation returns at
    // once.
    installed = true;
    if (viewManagerPrefab) {
        Engine::GameObject& view = Engine::Instantiate(viewManagerPrefab, &transform());
        viewManager = view.GetComponent<View::IViewManager>();
    }
    if (!viewManager)
        Engine::Log::Error("Scene context \"" + name() + "\": its view template carries no battle view");
    if (coreManagerPrefab) {
        Engine::GameObject& core = Engine::Instantiate(coreManagerPrefab, &transform());
        coreManager = core.GetComponent<Logic::CoreManager>();
    }
    if (!coreManager)
        Engine::Log::Error("Scene context \"" + name() +
                           "\": its director template carries no battle director");
    // Without a view the director is left without its Setup call.
    if (coreManager && viewManager)
        coreManager->Setup(*viewManager, documents);
    if (viewManager)
        HandDirectorToView(*viewManager);
}

void SceneContext::HandDirectorToView(View::IViewManager& view) {
    // Other implementations of IViewManager are left alone; a subclass can override this to serve
    // them.
    if (auto* manager = dynamic_cast<View::ViewManager*>(&view))
        manager->iCoreManager = coreManager;
}

Logic::ICoreManager* SceneContext::CoreManager() const {
    return coreManager;
}

}  // namespace Brennic::Game::BattleEffect
