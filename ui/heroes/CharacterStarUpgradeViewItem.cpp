/*
 * Turns the states of a star-upgrade entry into calls on its card view and switches on its images,
 * skipping every part whose reference is empty. The notify mark has two independent switches, the
 * image's enabled flag and its object's active flag, and IsNotifyShown reports true only with both
 * on. A suggestion is filled in once by ShowSuggestView; after that Update changes only the plus
 * icon's alpha.
 */
#include "ui/heroes/CharacterStarUpgradeViewItem.h"

#include "model/config/Enums.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "ui/heroes/StarUpgradeScene.h"
#include "ui/herowidgets/CharacterCardViewItem.h"

namespace Brennic::Ui::InGame {

void CharacterStarUpgradeViewItem::SetSelected(bool isSelected) {
    if (CharacterCardViewItem* card = characterCardView.Get())
        card->SetHighlight(isSelected);
}

void CharacterStarUpgradeViewItem::SetChoosable(bool isChoosable) {
    // The names cross here: the card's SetSelected receives the choosable state, while the
    // selected state of this class goes to the card's highlight.
    if (CharacterCardViewItem* card = characterCardView.Get())
        card->SetSelected(isChoosable);
    if (Engine::UI::Image* notify = notifyIcon.Get())
        notify->SetEnabled(isChoosable);
}

void CharacterStarUpgradeViewItem::ShowNotify(bool isShown) {
    if (Engine::UI::Image* notify = notifyIcon.Get())
        notify->gameObject().SetActive(isShown);
}

bool CharacterStarUpgradeViewItem::IsNotifyShown() const {
    const Engine::UI::Image* notify = notifyIcon.Get();
    // activeSelf ignores hidden parents, so the answer concerns the mark's own two switches and
    // not whether it is on screen.
    return notify && notify->gameObject().activeSelf() && notify->enabled();
}

void CharacterStarUpgradeViewItem::HideSuggest() {
    if (Engine::GameObject* view = defaultView.Get())
        view->SetActive(false);
}

void CharacterStarUpgradeViewItem::ShowSuggestView(char raceLetter, const std::string& characterId, int star,
                                                   bool isExact) {
    if (characterId.empty())
        return;
    if (Engine::GameObject* view = defaultView.Get())
        view->SetActive(true);
    if (Engine::UI::Image* image = suggestImage.Get())
        image->gameObject().SetActive(true);
    if (Engine::UI::Image* image = plusIconImage.Get())
        image->gameObject().SetActive(true);
    using Race = Server::Enum::RaceCharacterType;
    // Human serves 'H', the absent letter '\0' and, after the error is logged, an unknown letter,
    // so SetView gets a valid race in each case.
    Race race = Race::Human;
    switch (raceLetter) {
        case 'B':
            race = Race::Beast;
            break;
        case 'M':
            race = Race::Machine;
            break;
        case 'I':
            race = Race::Immortal;
            break;
        case 'T':
            race = Race::Transcended;
            break;
        case 'H':
        case '\0':
            break;
        default:
            Engine::Log::Error("Filtered race not found " + std::to_string(static_cast<int>(raceLetter)));
            break;
    }
    CharacterCardViewItem* card = characterCardView.Get();
    if (!card)
        return;
    card->SetView(characterId, race, star, 0, false);
    // These overrides must follow SetView, which is given the concrete hero; the generic frame and
    // avatar then replace that hero's look.
    if (!isExact) {
        card->SetRarity(Server::Enum::RarityCharacter::Common);
        card->SetAvatar(characterId.starts_with('E') ? blueSuggestIconSprite : yellowSuggestIconSprite);
    }
}

void CharacterStarUpgradeViewItem::Update() {
    Engine::UI::Image* plus = plusIconImage.Get();
    if (!plus || !plus->gameObject().activeInHierarchy())
        return;
    plus->color.a = StarUpgradeScene::PlusTwinkleValue();
}

}  // namespace Brennic::Ui::InGame
