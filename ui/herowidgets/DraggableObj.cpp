/*
 * Passes drag events on to assigned handlers together with the bound card; the three event methods
 * differ only in the handler they give to Raise.
 */
#include "ui/herowidgets/DraggableObj.h"

#include "ui/herowidgets/CharacterCardViewItem.h"

namespace Brennic::Ui::InGame {

void DraggableObj::Init(CharacterCardViewItem& card) {
    cardView = &card;
}

void DraggableObj::OnBeginDrag(Engine::UI::PointerEventData& eventData) {
    Raise(OnBeginDragItem, eventData);
}
void DraggableObj::OnDrag(Engine::UI::PointerEventData& eventData) {
    Raise(OnDragItem, eventData);
}
void DraggableObj::OnEndDrag(Engine::UI::PointerEventData& eventData) {
    Raise(OnEndDragItem, eventData);
}

void DraggableObj::Raise(const Handler& handler, Engine::UI::PointerEventData& eventData) {
    // An event is dropped when no card is bound or no handler is assigned.
    if (CharacterCardViewItem* card = cardView.Get(); card && handler)
        handler(*card, eventData);
}

}  // namespace Brennic::Ui::InGame
