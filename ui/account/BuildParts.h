#pragma once

#include <string>
#include <string_view>

#include "framework/scenes/Controller.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

// The small parts the account and leaderboard builders lay their screens out with: a button is an
// image with a button and a label child "Text", a screen is a root named by its key with its own
// event system and one canvas "Canvas". Main thread only.
namespace Brennic::Ui::Account::Parts {

Engine::GameObject& AddPanel(const std::string& name, Engine::Transform& parent);
Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent);
// Player and server text is shown as it stands: the label reads no markup.
Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent, std::string text = {});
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

}  // namespace Brennic::Ui::Account::Parts
