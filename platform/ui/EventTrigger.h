#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Event.h"
#include "platform/ui/EventInterfaces.h"

namespace Engine::UI {

// Relays every pointer event that reaches its object to listeners (what an editor binds on a drag
// surface). It takes all of them, so it keeps drags and clicks from reaching handlers above it.
class EventTrigger final : public Component,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IInitializePotentialDragHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
public:
    Event<PointerEventData&> onPointerDown{*this};
    Event<PointerEventData&> onPointerUp{*this};
    Event<PointerEventData&> onPointerClick{*this};
    Event<PointerEventData&> onInitializePotentialDrag{*this};
    Event<PointerEventData&> onBeginDrag{*this};
    Event<PointerEventData&> onDrag{*this};
    Event<PointerEventData&> onEndDrag{*this};

    void OnPointerDown(PointerEventData& e) override { onPointerDown.Invoke(e); }
    void OnPointerUp(PointerEventData& e) override { onPointerUp.Invoke(e); }
    void OnPointerClick(PointerEventData& e) override { onPointerClick.Invoke(e); }
    void OnInitializePotentialDrag(PointerEventData& e) override { onInitializePotentialDrag.Invoke(e); }
    void OnBeginDrag(PointerEventData& e) override { onBeginDrag.Invoke(e); }
    void OnDrag(PointerEventData& e) override { onDrag.Invoke(e); }
    void OnEndDrag(PointerEventData& e) override { onEndDrag.Invoke(e); }
};

}  // namespace Engine::UI
