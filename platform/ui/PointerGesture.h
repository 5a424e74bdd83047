#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "platform/core/Object.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// One finger on one widget, injected by tests: press, optionally drag, release. Each call runs its
// events at once, through the gates a real touch meets (see GraphicRaycaster for the rules): a press
// that would not land on the widget does nothing at all, and neither do the gesture's later calls.
// Calls are meant for test code between frames (or any code outside a handler of the same gesture).
//
// Delivery follows the touch: the press goes to the nearest pointer-down handler from the widget up
// (else the nearest click handler), which becomes selected when it is an interactable selectable; a
// drag goes to the nearest drag handler, and when that is not the pressed object the press is lifted
// at the drag's start and can no longer click; the release lifts the press and clicks it when it is
// still eligible, the widget can still be touched and its nearest click handler is the pressed object.
// The finger is taken to stay on the widget: a drag gesture ends where it began, as far as the
// widget is concerned. These gestures do not appear in Input's touch list (inject those separately).
class PointerGesture {
public:
    // Presses `target` at `position` (screen pixels; the screen's centre by default).
    static PointerGesture Press(GameObject& target, std::optional<Vector2> position = std::nullopt,
                                int pointerId = 0);

    // The press got through the gates and an active handler took it (an interactable one, when it is
    // a selectable).
    bool pressed() const { return pressed_; }
    // Why the press did not land; empty when it did.
    const std::string& obstacle() const { return obstacle_; }

    // Moves the finger by `delta`: the first move begins the drag. Returns whether a drag handler
    // received it.
    bool Drag(const Vector2& delta);
    // Lifts the finger. Returns whether a click was delivered to an active handler (an interactable
    // one, when it is a selectable). A second release does nothing.
    bool Release();

    const PointerEventData& eventData() const { return data_; }

private:
    PointerGesture() = default;
    static void SetPointerDown(GameObject* object, bool down);

    Ref<GameObject> target_;
    PointerEventData data_;
    bool landed_ = false;
    bool pressed_ = false;
    bool released_ = false;
    std::string obstacle_;
};

// Taps `target` (press and release at once). Returns whether the tap reached it: it got through
// the gates and the press or the click was taken by an active, interactable handler. A tap that is
// blocked does nothing; its reason is logged.
bool Tap(GameObject& target);
// Presses `target`, drags it by each of `deltas` in turn and releases. Returns whether a drag
// handler received the drag.
bool Drag(GameObject& target, std::initializer_list<Vector2> deltas);
// Why a touch on `target` would not land on it now; empty when it would.
std::string WhyNotTappable(const GameObject& target);

}  // namespace Engine::UI
