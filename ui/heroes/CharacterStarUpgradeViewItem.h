#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
namespace UI {
class Image;
}
}  // namespace Engine

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;

// One entry of the star-upgrade list, or one of its selection slots: a hero card with a highlight,
// a notify mark and, for a slot, the suggestion of what may fill it (a plus icon that twinkles with
// the screen's shared twinkle value). Main thread only.
class CharacterStarUpgradeViewItem final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<CharacterCardViewItem> characterCardView;
    Engine::Ref<Engine::GameObject> defaultView;
    Engine::Ref<Engine::UI::Image> suggestImage;
    Engine::Ref<Engine::UI::Image> plusIconImage;
    Engine::SpritePtr blueSuggestIconSprite;
    Engine::SpritePtr yellowSuggestIconSprite;
    Engine::Ref<Engine::UI::Image> notifyIcon;

    // The card view's highlight.
    void SetSelected(bool isSelected);
    // Choosable: the card reacts and its notify image is enabled; not choosable: dimmed and dead.
    void SetChoosable(bool isChoosable);
    // Shows or hides the notify mark's object (a visible mark also needs SetChoosable(true)).
    void ShowNotify(bool isShown);
    bool IsNotifyShown() const;
    void HideSuggest();
    // The suggestion of a material: a card of hero `characterId` (race from `raceLetter`) at
    // `star`, level 0; for a same-race requirement (`isExact` false) a Common frame with the blue
    // (Elite main hero) or yellow suggestion avatar. Nothing for an empty id.
    void ShowSuggestView(char raceLetter, const std::string& characterId, int star, bool isExact);

protected:
    void Update() override;
};

}  // namespace Brennic::Ui::InGame
