#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventInterfaces.h"

namespace Engine::UI {

class Graphic;

// Base of the widgets a player operates. It reacts only while active, enabled and interactable,
// where interactable also asks every canvas group above it. It takes presses: the event system keeps
// its pressed and selected state around the pointer hooks, so an override of OnPointerDown or
// OnPointerUp need not call this class.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap, Animation };
    enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    Ref<Graphic> targetGraphic;

    bool IsActive() const { return isActiveAndEnabled(); }
    // `interactable`, and no enabled canvas group above forbids it.
    bool IsInteractable() const;
    // Held down by a pointer right now (and active and interactable).
    bool IsPressed() const;
    // Selected in the current event system.
    bool IsSelected() const;
    SelectionState currentSelectionState() const;
    // Makes this the current event system's selected object.
    void Select();

    void OnPointerDown(PointerEventData&) override {}
    void OnPointerUp(PointerEventData&) override {}

protected:
    Selectable() = default;

private:
    friend class PointerGesture;
    bool isPointerDown_ = false;
};

}  // namespace Engine::UI
