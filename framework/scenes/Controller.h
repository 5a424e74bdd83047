#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/scenes/Data.h"
#include "framework/scenes/IController.h"
#include "framework/scenes/SceneCanvasAnimation.h"
#include "framework/scenes/SceneData.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine {
class Camera;
namespace UI {
class Canvas;
class EventSystem;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Rpg::SceneManager {

// The contract between a screen and the scene manager: the one component on the root of every
// screen scene. The manager registers it when the root wakes, hands it each opening's argument,
// sorts its canvases into the screen's depth band, shows and hides it and calls its hooks.
//
// A scene builder adds the controller after the screen's widgets, so that they are awake when the
// controller registers (registration applies the waiting opening command at once). The hooks are
// called by the manager; an override never calls the base.
class Controller : public Engine::Component, public IController {
public:
    Controller();

    // --- Authored with the scene -------------------------------------------------------------
    // The screen slides in and out with `transitionAnim`; otherwise showing and hiding end at once.
    bool hasTransition = false;
    SceneCanvasAnimation transitionAnim;
    // The screen is ready after an opening; openings wait for it. A screen sets it at the end of
    // OnActive, or clears it at the start and sets it when its own loading is done.
    bool IsAsyncComplete = false;
    // Hiding unloads the screen's scene instead of deactivating it.
    bool IsAutoDestroy = false;
    // False from the moment Show starts, true from the moment Hide starts.
    bool IsClosePopup = false;
    // The screen's canvases.
    std::vector<Engine::Ref<Engine::UI::Canvas>> canvasArray;
    // The scene's own input event system, if it has one.
    Engine::Ref<Engine::UI::EventSystem> eventSystem;
    // The click shields have been built.
    bool createdShields = false;
    // The opening command the manager applied last.
    Brennic::Rpg::SceneManager::SceneData SceneData;

    // --- Hooks ---------------------------------------------------------------------------------
    // Once, when the root wakes, before the controller registers.
    virtual void OnAwake() {}
    // At every opening, with its argument (null when none was given), after the screen is
    // activated and before its canvases are sorted and its show starts.
    virtual void OnActive(std::shared_ptr<Data> /*data*/) {}
    // When a close leaves this screen at the top of the stack, and for the last main tab when the
    // stack empties.
    virtual void OnTopView() {}
    // When the show has finished.
    virtual void OnShown() {}
    // When the screen is deactivated (hidden, covered, or its tab switched away); not when an
    // auto-destroyed screen is unloaded.
    virtual void OnHidden() {}
    // Main tabs: false when a tab switch deactivates it, true when one re-activates it.
    virtual void OnTabViewActive(bool /*isActive*/) {}
    // The back key reached this screen. By default the manager closes the top of the stack.
    virtual void OnKeyBack();
    // The popup's result, awaited by PopupWithReturnedData once the popup is ready; null by default.
    virtual Engine::Task<std::shared_ptr<ReturnedData>> OnDataReturned();

    // --- Called by the manager -----------------------------------------------------------------
    // Starts showing; the end goes to the manager's OnShown(this) (within this call without a slide).
    void Show();
    // Starts hiding; the end goes to the manager's OnHidden(this) (within this call without a slide).
    void Hide();
    // Sorts the canvases by their current order (equal ones keep their array order) and gives them
    // the orders min, min + 1, ...
    void ResortCanvasList(int min);
    void ResortDepth(int min) { ResortCanvasList(min); }
    // Sorts by sorting order, ascending; a neighbour exchange only when the later one is lower.
    static void Sort(std::vector<Engine::Ref<Engine::UI::Canvas>>& canvases);
    // Every canvas renders through `camera` at a plane distance of 10; nothing without a camera.
    void AssignCameraUi(const Engine::Ref<Engine::Camera>& camera);
    // Builds the click shields behind each canvas, once.
    void CreateShields();
    void DestroyEventSystem();
    // Enables or disables the own event system; enabling moves it to the root of the hierarchy.
    void ActiveEventSystem(bool active);
    // Takes over `other`'s event system and leaves `other` without one.
    void ReplaceEventSystem(Controller* other);
    // The sorting order of the last canvas.
    int HighestSortingOrder() const;

    // The opening argument as the screen's own class; anything else (null included) is a type error.
    template <class T>
    std::shared_ptr<T> DataAs(const std::shared_ptr<Data>& data) const {
        auto typed = std::dynamic_pointer_cast<T>(data);
        if (!typed)
            throw std::invalid_argument(SceneName() +
                                        ": the opening argument is not of the screen's argument class");
        return typed;
    }

protected:
    void Awake() final;
};

}  // namespace Brennic::Rpg::SceneManager
