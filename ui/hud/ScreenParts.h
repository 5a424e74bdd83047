#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/scenes/Controller.h"
#include "framework/scenes/SceneManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Engine {
class AnimatorController;
class GameObject;
class RectTransform;
class Transform;
namespace UI {
class Button;
class Canvas;
class CanvasGroup;
class EventSystem;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::Screen {

// The small parts the game's scene builders lay screens out with, so that every screen names its
// widgets the same way: a button is an image with a button and a label child "Text", a screen is a
// root named by its key with its own event system and one canvas "Canvas". Main thread only.

Engine::RectTransform& Rect(Engine::GameObject& object);
// Anchors the object's rectangle to the whole of its parent.
void Stretch(Engine::GameObject& object);
Engine::GameObject& AddPanel(const std::string& name, Engine::Transform& parent);
Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent);
Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent, std::string text = {});
// A label of player or server text: shown as written, never read as markup.
Engine::UI::Text& AddPlainText(const std::string& name, Engine::Transform& parent);
Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent, std::string label = {});

struct ScreenFrame {
    Engine::GameObject* root = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::EventSystem* eventSystem = nullptr;
};

// The root named `key`, its "EventSystem" and its "Canvas".
ScreenFrame BuildScreenFrame(std::string_view key);

// Adds the screen's controller to the root, last, with the frame's canvas and event system.
template <class T>
T& AttachController(const ScreenFrame& frame) {
    auto& controller = frame.root->AddComponent<T>();
    controller.canvasArray = {Engine::Ref<Engine::UI::Canvas>(frame.canvas)};
    controller.eventSystem = frame.eventSystem;
    return controller;
}

// Calls `handler` on `screen` at each click of `button`, while the screen lives; nothing without a
// button.
template <class T>
void OnClick(const Engine::Ref<Engine::UI::Button>& button, T& screen, void (T::*handler)()) {
    if (Engine::UI::Button* target = button.Get()) {
        Engine::Ref<T> self(&screen);
        target->onClick.AddListener([self, handler] {
            if (self)
                (self.Get()->*handler)();
        });
    }
}

// An animator controller with one state per name, each reached from any state by the trigger of the
// same name; the first is the default state.
std::shared_ptr<const Engine::AnimatorController> TriggerStates(std::string name,
                                                                const std::vector<std::string>& states);

// Opens a screen by key with a screen's buttons blocked (`buttons` not interactable) until the
// opening completes: `open` starts it on the scene manager. A key no scene is registered under, or
// no scene manager, is logged by `who` and opens nothing; a failed opening is logged. On every path
// the buttons are given back at the end, if their group is still there.
Engine::Task<void> OpenWithButtonsBlocked(
    Engine::Ref<Engine::UI::CanvasGroup> buttons, std::string key,
    std::function<Engine::Task<void>(Rpg::SceneManager::SceneManager&)> open, std::string who);

}  // namespace Brennic::Ui::Screen
