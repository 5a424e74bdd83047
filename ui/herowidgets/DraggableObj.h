#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/EventInterfaces.h"

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;

// The drag relay on a hero card: its three drag events raise the matching delegate with the card
// and the event, each only when assigned. The formation editor drags slot cards through it.
class DraggableObj : public Engine::Component,
                     public Engine::UI::IBeginDragHandler,
                     public Engine::UI::IDragHandler,
                     public Engine::UI::IEndDragHandler {
public:
    using Handler = std::function<void(CharacterCardViewItem&, Engine::UI::PointerEventData&)>;

    Engine::Ref<CharacterCardViewItem> cardView;
    Handler OnBeginDragItem;
    Handler OnDragItem;
    Handler OnEndDragItem;

    void Init(CharacterCardViewItem& card);
    void OnBeginDrag(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnEndDrag(Engine::UI::PointerEventData& eventData) override;

private:
    void Raise(const Handler& handler, Engine::UI::PointerEventData& eventData);
};

}  // namespace Brennic::Ui::InGame
