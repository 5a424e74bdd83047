#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine::UI {
class Toggle;
}

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;

// One row of the auto star-up popup: the card to raise, its materials, the card it becomes, and a
// tick box the row keeps between bindings. Main thread only.
class AutoStarUpItem final : public Engine::Component {
public:
    Engine::Ref<CharacterCardViewItem> mainCard;
    std::vector<Engine::Ref<CharacterCardViewItem>> requiredCards;
    Engine::Ref<CharacterCardViewItem> resultCard;
    Engine::Ref<Engine::UI::Toggle> toggle;

    // The row's own copy of its genIds: the card to raise, then its materials.
    std::vector<std::string> allCards;

    // Binds the row to the player's cards of `list` (a card the player lacks is logged and left
    // blank); the tick box stays as it was.
    void SetData(const std::vector<std::string>& list);
    bool IsSelected() const;
    const std::vector<std::string>& GetListCardId() const { return allCards; }
};

}  // namespace Brennic::Ui::InGame
