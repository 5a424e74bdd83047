#pragma once

#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/media/Sprite.h"
#include "platform/ui/Canvas.h"

namespace Engine {
class RectTransform;
class Transform;
namespace UI {
class Button;
class EventSystem;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

// The small steps the scene and template builders of the screens share: named widgets under a
// parent, a stretched rectangle, the frame of a popup scene and its controller.
namespace Brennic::Ui::ScreenParts {

Engine::RectTransform& Rect(Engine::GameObject& object);
// Fills the parent's rectangle.
void Stretch(Engine::GameObject& object);
Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent);
Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent);
// A button on an image with a label child "Text", which `*label` names when asked.
Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent,
                              Engine::UI::Text** label = nullptr);
// A sprite that is only a name (the stand-in content of a builder).
Engine::SpritePtr NamedSprite(std::string name);

// The frame of a popup scene: the root named by the key, its own event system and one canvas; with
// `withBox`, a "Box" with an image under the canvas.
struct PopupFrame {
    Engine::GameObject* root = nullptr;
    Engine::UI::Canvas* canvas = nullptr;
    Engine::UI::EventSystem* eventSystem = nullptr;
    Engine::GameObject* box = nullptr;
};
PopupFrame BuildPopupFrame(std::string_view key, bool withBox = true);

// Puts the screen's controller on the frame's root with its canvas and event system.
template <class T>
T& AttachController(const PopupFrame& frame) {
    auto& controller = frame.root->AddComponent<T>();
    controller.canvasArray = {Engine::Ref<Engine::UI::Canvas>(frame.canvas)};
    controller.eventSystem = frame.eventSystem;
    return controller;
}

}  // namespace Brennic::Ui::ScreenParts
