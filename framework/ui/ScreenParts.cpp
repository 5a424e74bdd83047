#include "framework/ui/ScreenParts.h"

#include <memory>
#include <utility>

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui::ScreenParts {

using Engine::GameObject;

Engine::RectTransform& Rect(GameObject& object) {
    return static_cast<Engine::RectTransform&>(object.transform());
}

void Stretch(GameObject& object) {
    Engine::RectTransform& rect = Rect(object);
    rect.anchorMin = Engine::Vector2(0, 0);
    rect.anchorMax = Engine::Vector2(1, 1);
    rect.SetOffsetMin(Engine::Vector2(0, 0));
    rect.SetOffsetMax(Engine::Vector2(0, 0));
}

Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Image>();
}

Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Text>();
}

Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent, Engine::UI::Text** label) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    auto& button = object.AddComponent<Engine::UI::Button>();
    Engine::UI::Text& text = AddText("Text", object.transform());
    if (label)
        *label = &text;
    return button;
}

Engine::SpritePtr NamedSprite(std::string name) {
    return std::make_shared<const Engine::Sprite>(std::move(name), nullptr, Engine::UI::Rect(),
                                                  Engine::Vector2());
}

PopupFrame BuildPopupFrame(std::string_view key, bool withBox) {
    PopupFrame frame;
    frame.root = &GameObject::CreateUI(std::string(key));
    frame.eventSystem =
        &GameObject::Create("EventSystem", &frame.root->transform()).AddComponent<Engine::UI::EventSystem>();
    frame.canvas =
        &GameObject::CreateUI("Canvas", &frame.root->transform()).AddComponent<Engine::UI::Canvas>();
    if (withBox) {
        frame.box = &GameObject::CreateUI("Box", &frame.canvas->transform());
        frame.box->AddComponent<Engine::UI::Image>();
    }
    return frame;
}

}  // namespace Brennic::Ui::ScreenParts
