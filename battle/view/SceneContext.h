#pragma once

#include "battle/logic/ground/BattleData.h"
#include "platform/core/Component.h"
#include "platform/core/Template.h"

namespace Brennic::Game::Logic {
class CoreManager;
class ICoreManager;
}  // namespace Brennic::Game::Logic

namespace Brennic::Game::View {
class IViewManager;
}

namespace Brennic::Game::BattleEffect {

// The installer of a battle scene's two single instances, the battle view behind IViewManager and
// the battle director behind ICoreManager: when the context wakes (before any object of its scene
// is readied for a fight) it instantiates both templates under its own object, binds them, and
// gives each what it asks for: the director its view and the fight's documents, the view manager
// its director. Objects the scene makes later ask the context for the two (ViewManager(),
// CoreManager()). The two instances live as long as the context's object. A template that lacks
// its component is logged and leaves that binding empty. Main thread only.
class SceneContext : public Engine::Component {
public:
    // The view's template: a root carrying a component that implements IViewManager.
    Engine::TemplatePtr viewManagerPrefab;
    // The director's template: a root carrying CoreManager.
    Engine::TemplatePtr coreManagerPrefab;
    // The application-wide container; not used by the installation.
    const void* projectContainer = nullptr;
    // The documents the director builds its fights from; set with the scene.
    Logic::BattleData documents;

    // Called when the context starts; a second call binds nothing more.
    void InstallBindings();

    View::IViewManager* ViewManager() const { return viewManager; }
    Logic::ICoreManager* CoreManager() const;
    Logic::CoreManager* Director() const { return coreManager; }

protected:
    void Awake() override { InstallBindings(); }
    // Gives the bound view the director where it asks for one (the view manager, which hands it on
    // to the fighter views it makes). Called once, by the installation.
    virtual void HandDirectorToView(View::IViewManager& view);

private:
    bool installed = false;
    View::IViewManager* viewManager = nullptr;
    Logic::CoreManager* coreManager = nullptr;
};

// The installer of the application's battle scene (the view manager and the director). The demo
// scene's installer is DemoSceneContext, beside the demo view.
class MainSceneContext final : public SceneContext {};

}  // namespace Brennic::Game::BattleEffect
