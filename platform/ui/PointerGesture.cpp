/*
 * Plays one touch on an object as a sequence of pointer events. Press asks GraphicRaycaster
 * whether the touch lands, chooses the press and drag handlers and records them in data_. Drag and
 * Release then work from data_, and do nothing if the touch never landed or was already released.
 * Tap and the free Drag run a whole gesture in one call.
 */
#include "platform/ui/PointerGesture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/ExecuteEvents.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

namespace {
// An object takes an event when it is there and, if it is a selectable, an interactable one.
bool Accepts(GameObject* handler) {
    if (!handler || !handler->activeInHierarchy())
        return false;
    Selectable* selectable = handler->GetComponent<Selectable>();
    return !selectable || (selectable->IsActive() && selectable->IsInteractable());
}
}  // namespace

void PointerGesture::SetPointerDown(GameObject* object, bool down) {
    if (!object)
        return;
    for (Selectable* s : object->GetComponents<Selectable>())
        s->isPointerDown_ = down;
}

std::string WhyNotTappable(const GameObject& target) {
    return GraphicRaycaster::FindObstacle(target);
}

PointerGesture PointerGesture::Press(GameObject& target, std::optional<Vector2> position, int pointerId) {
    PointerGesture gesture;
    gesture.target_ = Ref<GameObject>(&target);
    gesture.data_.pointerId = pointerId;
    // Without a position the press is at the centre of the screen. The position has no part in
    // whether the touch lands; only the target decides that.
    gesture.data_.position = position.value_or(
        Vector2(static_cast<float>(Screen::width()) / 2, static_cast<float>(Screen::height()) / 2));
    gesture.data_.pressPosition = gesture.data_.position;
    gesture.obstacle_ = GraphicRaycaster::FindObstacle(target);
    if (!gesture.obstacle_.empty()) {
        Log::Info("touch on \"" + target.name() + "\" did not land: " + gesture.obstacle_);
        // Returning before landed_ is set is what makes later Drag and Release calls answer false.
        return gesture;
    }
    gesture.landed_ = true;
    PointerEventData& data = gesture.data_;
    data.eligibleForClick = true;
    data.clickCount = 0;

    // The selection moves away when the touched widget is not the selected one.
    EventSystem* system = EventSystem::current();
    GameObject* selectHandler = nullptr;
    // Finds the nearest object with a selectable, from the target upwards. If there is none,
    // selectHandler is null and a touch on a plain graphic also clears the selection.
    for (Transform* t = &target.transform(); t && !selectHandler; t = t->parent()) {
        if (t->gameObject().GetComponent<Selectable>())
            selectHandler = &t->gameObject();
    }
    if (system && selectHandler != system->currentSelectedGameObject())
        system->SetSelectedGameObject(nullptr);

    GameObject* press = ExecuteEvents::GetEventHandler<IPointerDownHandler>(&target);
    if (press) {
        if (Selectable* s = press->GetComponent<Selectable>(); s && s->IsInteractable()) {
            if (system)
                system->SetSelectedGameObject(press);
            SetPointerDown(press, true);
        }
        ExecuteEvents::Execute<IPointerDownHandler>(press,
                                                    [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    } else {
        // A click handler is taken only when nothing handles the down. It then gets no down event,
        // and this path neither selects it nor marks it as pressed.
        press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(&target);
    }
    data.pointerPress = Ref<GameObject>(press);
    gesture.pressed_ = Accepts(press);

    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(&target);
    data.pointerDrag = Ref<GameObject>(drag);
    // Sent at the press, before any movement; OnBeginDrag waits for the first Drag call.
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(
        drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
    return gesture;
}

bool PointerGesture::Drag(const Vector2& delta) {
    if (!landed_ || released_)
        return false;
    data_.delta = delta;
    // Moves add up, even without a drag handler: a press at (100, 100) dragged twice by (10, 0)
    // ends at (120, 100), while pressPosition stays.
    data_.position += delta;
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag)
        return false;
    if (!data_.dragging) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data_); });
        // Set after OnBeginDrag, which therefore still sees false, and keeps it to one call per
        // gesture.
        data_.dragging = true;
    }
    // When another object takes the drag, the press is given up: its handler gets the up, and the
    // click is lost. When one object handles both, it stays pressed and Release can still click
    // it. On later calls pointerPress is already null, so the up is not sent again.
    if (GameObject* press = data_.pointerPress.Get(); data_.pointerPress != data_.pointerDrag) {
        if (press) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
            SetPointerDown(press, false);
        }
        data_.eligibleForClick = false;
        data_.pointerPress = nullptr;
    }
    return ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data_); });
}

bool PointerGesture::Release() {
    if (!landed_ || released_)
        return false;
    // Set before the handlers run, so a Drag or second Release called from one of them returns
    // false.
    released_ = true;
    data_.delta = Vector2::zero;
    bool clicked = false;
    GameObject* press = data_.pointerPress.Get();
    if (press) {
        SetPointerDown(press, false);
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data_); });
    }
    GameObject* target = target_.Get();
    // Checked again because the target may have been hidden, covered or destroyed since the press.
    const bool over = target && GraphicRaycaster::FindObstacle(*target).empty();
    GameObject* clickHandler = over ? ExecuteEvents::GetEventHandler<IPointerClickHandler>(target) : nullptr;
    // If the down and the click are handled by different objects, no click is sent.
    if (press && data_.eligibleForClick && clickHandler == press) {
        data_.clickCount = 1;
        // Asked before the click runs, since the handler may deactivate its own object and the
        // click would then not count.
        clicked = Accepts(press);
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data_); });
    }
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    if (GameObject* drag = data_.pointerDrag.Get(); drag && data_.dragging) {
        // Comes after the up and the click, and the handler still sees dragging as true.
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data_); });
    }
    data_.dragging = false;
    data_.pointerDrag = nullptr;
    return clicked;
}

bool Tap(GameObject& target) {
    PointerGesture gesture = PointerGesture::Press(target);
    const bool pressed = gesture.pressed();
    const bool clicked = gesture.Release();
    // Either is enough: an object that took the press counts as tapped even when no click
    // followed.
    return pressed || clicked;
}

bool Drag(GameObject& target, std::initializer_list<Vector2> deltas) {
    PointerGesture gesture = PointerGesture::Press(target);
    bool dragged = false;
    for (const Vector2& delta : deltas)
        dragged = gesture.Drag(delta) || dragged;
    gesture.Release();
    return dragged;
}

}  // namespace Engine::UI
