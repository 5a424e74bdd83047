/*
 * Passes a click to the onClick listeners if the button can react at that moment.
 */
#include "platform/ui/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable())
        return;
    onClick.Invoke();
}

}  // namespace Engine::UI
