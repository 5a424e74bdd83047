#pragma once

#include "platform/ui/Event.h"
#include "platform/ui/Selectable.h"

namespace Engine::UI {

// A push button: a click while active and interactable invokes `onClick`.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick{*this};

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine::UI
