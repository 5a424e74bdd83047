/*
 * Derives a widget's state on request from its own flags, the canvas groups above it and the
 * current event system. Nothing is cached, so a change in any of these shows at the next query.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"

namespace Engine::UI {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowInteraction(gameObject());
}

bool Selectable::IsPressed() const {
    return isPointerDown_ && IsActive() && IsInteractable();
}

bool Selectable::IsSelected() const {
    EventSystem* system = EventSystem::current();
    return system && system->currentSelectedGameObject() == &gameObject();
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: a disabled widget hides a press, and a press hides selection.
    if (!IsInteractable())
        return SelectionState::Disabled;
    if (IsPressed())
        return SelectionState::Pressed;
    if (IsSelected())
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Select() {
    if (EventSystem* system = EventSystem::current())
        system->SetSelectedGameObject(&gameObject());
}

}  // namespace Engine::UI
