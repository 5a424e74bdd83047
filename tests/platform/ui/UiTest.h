#pragma once

#include <string>

#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "tests/support/WorldTest.h"

namespace Engine::UI::Testing {

// A world with an event system, and builders of canvases and widgets for the UI tests.
class UiTest : public Engine::Testing::WorldTest {
protected:
    UiTest() { AddEventSystem(); }

public:
    static void AddEventSystem() { GameObject::Create("EventSystem").AddComponent<EventSystem>(); }

    static RectTransform& Rect(GameObject& o) { return static_cast<RectTransform&>(o.transform()); }

    // Anchors 0 to 1 with the given offsets: the object covers its parent (and more, for offsets
    // beyond the edges).
    static void Stretch(GameObject& o, Vector2 offsetMin = Vector2::zero, Vector2 offsetMax = Vector2::zero) {
        RectTransform& rect = Rect(o);
        rect.anchorMin = Vector2::zero;
        rect.anchorMax = Vector2::one;
        rect.SetOffsetMin(offsetMin);
        rect.SetOffsetMax(offsetMax);
    }

    static Canvas& MakeCanvas(const std::string& name, int order) {
        auto& canvas = GameObject::CreateUI(name).AddComponent<Canvas>();
        canvas.sortingOrder = order;
        return canvas;
    }

    // A widget: an object with an image (so that it catches touches) and the component T.
    template <class T>
    static T& MakeWidget(const std::string& name, Transform& parent) {
        GameObject& o = GameObject::CreateUI(name, &parent);
        o.AddComponent<Image>();
        return o.AddComponent<T>();
    }
};

}  // namespace Engine::UI::Testing
