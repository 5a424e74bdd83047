#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/scenes/Data.h"
#include "framework/scenes/SceneData.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/math/Color.h"

namespace Engine {
class Camera;
}

namespace Brennic::Rpg::SceneManager {

class Controller;
class SceneManagerSupporter;
class SceneTransition;

// Opens, stacks and closes the game's screens by their keys. Each screen is a scene loaded
// additively whose root carries a Controller; the manager keeps the registry of loaded screens,
// one pending opening command per key, the stack of screens in front of the main view, the HUD
// overlay and the main tabs under it. It gives every screen its depth band (main tabs 0, views
// from 1, the HUD 50, popups from 2000), raises the transition shield while a screen comes up or
// goes away, hands popup results back, unloads auto-destroyed screens when they close and can
// unload everything for a restart.
//
// Made from the built-in resource "Setting/SceneManager"; the first one is `Instance` and a later
// one destroys its own object. Main thread only. The opening operations wait with conditions tested
// once per frame; they end quietly if the manager is destroyed meanwhile.
class SceneManager final
    : public Engine::SingletonComponent<SceneManager, Engine::SingletonPolicy::KeepFirst> {
public:
    // --- Authored settings ---------------------------------------------------------------------
    // Keys of the main tab screens; a screen with such a key is never pushed on the stack.
    std::vector<std::string> listMainTab;
    // The tab that counts as active before any switch.
    int defaultMainTabIndex = 0;
    // Keys used without `ScenePrefix`.
    std::vector<std::string> ignorePrefixList;
    // The template of the shield and fade object.
    Engine::TemplatePtr transitionTemplate;
    // Colour of the popups' click shields.
    Engine::Color ShieldColor{0, 0, 0, 0.5f};
    // Slide time of screens, seconds (0.5 s when not above 0).
    float SceneAnimationTime = 0;
    // Duration of the transition's fades, seconds; 0 means no fade.
    float SceneFadeTime = 0;
    // The interface camera given to every screen's canvases.
    Engine::Ref<Engine::Camera> cameraUi;

    // --- State read by other parts ---------------------------------------------------------------
    // Key of the active main tab; "" until start.
    std::string lastActiveTab;
    // Key of the current plain scene or main tab.
    std::string CurrentSceneName;
    // Key of the screen last brought to the front.
    std::string CurrentSceneView;
    // Put before keys that are not in `ignorePrefixList`.
    std::string ScenePrefix;
    // The fixed screen of type LOADING is active.
    bool loadingActive = false;
    // The HUD overlay is active.
    bool tabActive = false;

    // --- Opening -------------------------------------------------------------------------------
    // Opens a popup (band: stack size + 2000); completes when it is ready.
    Engine::Task<void> Popup(std::string_view key, std::shared_ptr<Data> data = nullptr);
    // Opens a popup; completes when it is ready and has then been closed.
    Engine::Task<void> PopupAndClose(std::string_view key, std::shared_ptr<Data> data = nullptr);
    // Opens a popup and yields what its OnDataReturned() yields (null by default).
    Engine::Task<std::shared_ptr<ReturnedData>> PopupWithReturnedData(std::string_view key,
                                                                      std::shared_ptr<Data> data = nullptr);
    // Opens a view (band: stack size + 1), full-screen or not; completes when it is ready.
    Engine::Task<void> AsyncView(std::string_view key, bool fullScreen, std::shared_ptr<Data> data = nullptr,
                                 bool isShowNow = true);
    // Switches the main tab; completes when the new tab is ready. The stack and the shield stay.
    Engine::Task<void> AsyncTabView(std::string_view key);
    // Loads the HUD overlay once and marks it active; does not wait.
    void InitOverlayMainMenu();

    // --- Closing and reading -------------------------------------------------------------------
    // Closes the top of the stack (empty key) or the topmost screen of that key; with the stack
    // empty, brings the last active main tab back.
    void Close(std::string_view key = {});
    // Unloads every screen scene the manager opened, the HUD's included, and forgets them.
    Engine::Task<void> ResetAll();
    // The top of the stack; null when it is empty.
    Controller* Top() const;
    // The stack, bottom first.
    std::vector<Controller*> Stack() const;
    Controller* CurrentSceneController() const;
    // The registered controller of `lastActiveTab`; null when it is not registered.
    Controller* LastActiveTab() const;
    // The registered controller of `key`; null when none is.
    Controller* RegisteredController(std::string_view key) const;
    // The transition object is active or the loading screen is.
    bool ActiveShield() const;
    // Drops every pending command.
    void ClearAll();
    SceneTransition* sceneTransition() const;
    SceneManagerSupporter* sceneSupporter() const;
    Controller* tabController() const;
    Controller* loadingController() const;

    // --- Reports of the screens and the transition ---------------------------------------------
    // A screen's root woke: registers it under its key and applies the command waiting for it.
    void OnLoaded(Controller& controller);
    // A screen's show has finished.
    void OnShown(Controller& controller);
    // A screen's hide has finished.
    void OnHidden(Controller& controller);
    // The transition's fade-in ended: OnShown() of the key's screen (of the current scene for "").
    void OnFadedIn(std::string_view key);
    // The transition's fade-out ended: loads or re-opens the key's scene. A scene in which no screen
    // registers ends the change with a logged error.
    void OnFadedOut(std::string_view key, bool clearAll);

protected:
    void Start() override;

private:
    Engine::Task<void> AddAsyncView(std::string key, SceneType type, int minDepth, std::shared_ptr<Data> data,
                                    bool isShowNow, bool waitForClose);
    Engine::Task<std::shared_ptr<ReturnedData>> ReturnedDataOf(std::string key, std::shared_ptr<Data> data);
    Engine::Task<void> TabView(std::string key);
    // Loads the key's scene additively, after an unload of it still in flight; false when the load
    // ended without registering a controller under the key.
    Engine::Task<bool> LoadAndRegister(std::string key);
    // Once a scene change's load is done: when no screen registered under the key, logs an error and
    // ends the transition's loading state.
    Engine::Task<void> EndSceneChange(std::string key, Engine::AsyncOperation load);

    void AddCommand(const std::string& key, const SceneData& command);
    void ExcuteCommand(const std::string& key);
    void ExcuteController(Controller& controller, const SceneData& sceneData);
    void HandleType(Controller& controller, SceneType type);
    void DeactivePrevSceneOnShown(Controller& controller);
    // Steps 5 and 6 of a close: uncovers and tells the new top, or brings the tab back.
    void AfterClose(SceneType closedType);
    void ActiveCurrentTab();
    bool IsMainTab(std::string_view key) const;
    std::string Prefixed(std::string_view key) const;
    void PruneStack();
    void ShieldOn();
    void ShieldOff();

    std::map<std::string, Engine::Ref<Controller>, std::less<>> dictScenes;
    std::map<std::string, SceneData, std::less<>> dictCommand;
    std::vector<Engine::Ref<Controller>> stack;  // bottom first
    std::map<std::string, Engine::AsyncOperation, std::less<>> unloading_;
    Engine::Ref<SceneManagerSupporter> sceneSupporter_;
    Engine::Ref<Controller> currentSceneController;
    Engine::Ref<Controller> loadingController_;
    Engine::Ref<Controller> tabController_;
    Engine::Ref<SceneTransition> sceneTransition_;
};

}  // namespace Brennic::Rpg::SceneManager
