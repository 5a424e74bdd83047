/*
 * Creates the basic widgets and the frame that screens are assembled from. Each helper makes a new
 * child object under the given parent and returns the component or object the caller will connect.
 * BuildScreenFrame starts a screen, the widgets go under its canvas, and AttachController finishes
 * it.
 */
#include "ui/account/BuildParts.h"

#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui::Account::Parts {

using Engine::GameObject;

GameObject& AddPanel(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent);
}

Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Image>();
}

Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent, std::string text) {
    auto& label = GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Text>();
    label.text = std::move(text);
    label.supportRichText = false;
    return label;
}

Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent, std::string label) {
    GameObject& object = GameObject::CreateUI(name, &parent);
    object.AddComponent<Engine::UI::Image>();
    auto& button = object.AddComponent<Engine::UI::Button>();
    // The label is a child object, so the button's own object carries only the image and the
    // button.
    AddText("Text", object.transform(), std::move(label));
    return button;
}

ScreenFrame BuildScreenFrame(std::string_view key) {
    ScreenFrame frame;
    // Created without a parent: this is the top of the screen's tree, and AttachController later
    // adds the controller to it.
    frame.root = &GameObject::CreateUI(std::string(key));
    frame.root->SetLayer("UI");
    frame.eventSystem =
        &GameObject::Create("EventSystem", &frame.root->transform()).AddComponent<Engine::UI::EventSystem>();
    GameObject& canvas = GameObject::CreateUI("Canvas", &frame.root->transform());
    canvas.SetLayer("UI");
    frame.canvas = &canvas.AddComponent<Engine::UI::Canvas>();
    return frame;
}

}  // namespace Brennic::Ui::Account::Parts
