#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "model/save/User.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class ScrollRect;
}
}  // namespace Engine

namespace Brennic::Ui::InGame {
class CharacterCardViewItem;
}

namespace Brennic::Ui::Gacha {

// The pooled hero list that the reset and retire tabs share: cards made from a template under a
// parent, kept in the tab's list and reused by index, never destroyed. Main thread only.
struct HeroCardList {
    using Card = Server::SaveModel::InventoryCharacterCard;
    using Pool = std::vector<Engine::Ref<InGame::CharacterCardViewItem>>;

    Pool& cards;
    const Engine::TemplatePtr& cardTemplate;
    const Engine::Ref<Engine::Transform>& cardParent;

    // The card at `index`, making hidden cards until the pool holds it; none without a template.
    InGame::CharacterCardViewItem* At(size_t index) const;
    // Shows, on the first cards in order, those of `heroes` whose hero has the race `filterType`
    // names ("All": every one), each with its level from before the totem, its highlight off, shown,
    // then handed to `bind`; hides the other cards, shows `empty` exactly when none is shown and
    // scrolls the list to its start.
    void Show(const std::vector<Card>& heroes, const std::string& filterType,
              const std::function<void(InGame::CharacterCardViewItem&, const Card&)>& bind,
              const Engine::Ref<Engine::GameObject>& empty,
              const Engine::Ref<Engine::UI::ScrollRect>& scroll) const;
};

}  // namespace Brennic::Ui::Gacha
