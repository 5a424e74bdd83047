/*
 * Builds widget trees in code and opens screens while a button group is blocked. The adders create
 * an object under a given parent and hand back what they made, so a caller can go on setting it
 * up. The frame builders lay out root, event system and canvas, and return plain pointers that are
 * valid only while those objects live; a controller is attached to the root afterwards. Opening a
 * screen is the one asynchronous step, and it gives the buttons back when it ends.
 */
#include "framework/ui/ScreenParts.h"

#include <exception>
#include <utility>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Brennic::Ui::Screen {

using Engine::GameObject;

// The cast is unchecked, so the object's transform must really be a RectTransform; any other kind
// gives undefined behaviour.
Engine::RectTransform& Rect(GameObject& object) {
    return static_cast<Engine::RectTransform&>(object.transform());
}

void Stretch(GameObject& object) {
    Engine::RectTransform& rect = Rect(object);
    rect.anchorMin = Engine::Vector2(0, 0);
    rect.anchorMax = Engine::Vector2(1, 1);
    // With the anchors on the parent's corners, zero offsets leave no margin and the rectangle
    // follows the parent's size.
    rect.SetOffsetMin(Engine::Vector2(0, 0));
    rect.SetOffsetMax(Engine::Vector2(0, 0));
}

GameObject& AddPanel(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent);
}

Engine::UI::Image& AddImage(const std::string& name, Engine::Transform& parent) {
    return GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Image>();
}

Engine::UI::Text& AddText(const std::string& name, Engine::Transform& parent, std::string text) {
    auto& label = GameObject::CreateUI(name, &parent).AddComponent<Engine::UI::Text>();
    label.text = std::move(text);
    return label;
}

Engine::UI::Text& AddPlainText(const std::string& name, Engine::Transform& parent) {
    Engine::UI::Text& label = AddText(name, parent);
    label.supportRichText = false;
    return label;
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

Engine::UI::Button& AddButton(const std::string& name, Engine::Transform& parent, std::string label) {
    // The pointer's type selects the other overload, which fills it whenever it is given an
    // address, so `text` is not null when it is used below.
    Engine::UI::Text* text = nullptr;
    Engine::UI::Button& button = AddButton(name, parent, &text);
    text->text = std::move(label);
    return button;
}

Engine::SpritePtr NamedSprite(std::string name) {
    return std::make_shared<const Engine::Sprite>(std::move(name), nullptr, Engine::UI::Rect(),
                                                  Engine::Vector2());
}

ScreenFrame BuildScreenFrame(std::string_view key) {
    ScreenFrame frame;
    frame.root = &GameObject::CreateUI(std::string(key));
    frame.root->SetLayer("UI");
    frame.eventSystem =
        &GameObject::Create("EventSystem", &frame.root->transform()).AddComponent<Engine::UI::EventSystem>();
    GameObject& canvas = GameObject::CreateUI("Canvas", &frame.root->transform());
    // The layer is set on the root and on the canvas separately; the event system's object gets no
    // such call.
    canvas.SetLayer("UI");
    frame.canvas = &canvas.AddComponent<Engine::UI::Canvas>();
    return frame;
}

// Unlike the screen frame, this one sets no layer. `box` stays null when `withBox` is false, so
// such a caller must not use it.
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

std::shared_ptr<const Engine::AnimatorController> TriggerStates(std::string name,
                                                                const std::vector<std::string>& states) {
    auto controller = std::make_shared<Engine::AnimatorController>(std::move(name));
    // One name serves as parameter, state and condition, which keeps the three in step: with
    // "Open" and "Close", firing the trigger "Close" leads from any state to the state "Close".
    // The parameter and the state are added before the transition that refers to them. An empty
    // list gives a controller without states.
    for (const std::string& state : states) {
        controller->AddParameter(state, Engine::AnimatorControllerParameterType::Trigger);
        controller->AddState(state);
        controller->AddAnyStateTransition(state).AddCondition(Engine::AnimatorConditionMode::If, state);
    }
    return controller;
}

// The parameters are taken by value because the coroutine keeps its own copies; references could
// dangle once the caller moves on while the opening is suspended.
Engine::Task<void> OpenWithButtonsBlocked(
    Engine::Ref<Engine::UI::CanvasGroup> buttons, std::string key,
    std::function<Engine::Task<void>(Rpg::SceneManager::SceneManager&)> open, std::string who) {
    // Blocking comes before the await, so a tap on the group cannot start a second opening while
    // this one is pending.
    if (buttons)
        buttons->interactable = false;
    auto* screens = Rpg::SceneManager::SceneManager::Instance();
    if (!screens || !Engine::World::Current().HasScene(key)) {
        Engine::Log::Info(who + ": \"" + key + "\" is not there to open");
    } else {
        // The call and the await share one try block: an exception thrown while starting is
        // handled like one that comes out of the task.
        try {
            Engine::Task<void> opened = open(*screens);
            co_await opened;
        } catch (const std::exception& e) {
            Engine::Log::Error(who + ": opening \"" + key + "\" failed: " + e.what());
        }
    }
    // The reference is tested again because the group may have been destroyed during the await.
    // The group ends up interactable whatever it was before the call.
    if (buttons)
        buttons->interactable = true;
}

}  // namespace Brennic::Ui::Screen
