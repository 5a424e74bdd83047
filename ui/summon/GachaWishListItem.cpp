/*
 * Draws the race rows of the wish list and passes their taps on. SetData fills a row and gives
 * each slot's button an action that leads back to the row, which reports its race and the slot's
 * index to the GachaScene. A tap changes no slot by itself: a slot shows another hero only after
 * SetAvatarChosen or a new SetData.
 */
#include "ui/summon/GachaWishListItem.h"

#include "framework/icons/IconManager.h"
#include "framework/localization/LocalizationManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "ui/summon/GachaScene.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::Gacha {

using Server::Enum::RaceCharacterType;

// Only the id affects the card; the other values are accepted and ignored. An empty id, or a
// missing icon manager, gives the portrait a null sprite.
void WishListCard::SetView(const std::string& charId, RaceCharacterType /*race*/, int /*star*/, int /*level*/,
                           bool /*isInTotem*/) {
    CurrentCharacterId = charId;
    IconManager* icons = IconManager::Instance();
    InGame::CellParts::SetSprite(avatarImage,
                                 icons && !charId.empty() ? icons->GetCharacterIcon(charId) : nullptr);
}

void WishListCard::SetHighlight(bool highlight) {
    if (highlightFrame)
        highlightFrame->SetActive(highlight);
}

// The frame's active state is the only record of the highlight, so a card without a frame reports
// false even after SetHighlight(true).
bool WishListCard::IsHighLight() const {
    return highlightFrame && highlightFrame->activeSelf();
}

void WishListCard::SetButtonInteractable(bool interactable) {
    if (button)
        button->interactable = interactable;
}

void WishListCard::OnClicked() {
    if (OnClickedSelf)
        OnClickedSelf(*this);
}

void GachaSelectWishlist::SetCharacterCardView(const std::string& id, RaceCharacterType race) {
    const bool empty = id.empty();
    if (defaultSpriteData)
        defaultSpriteData->SetActive(empty);
    if (WishListCard* card = characterCardViewItem.Get()) {
        // The mark and the card are switched in opposite ways, so one slot never shows both. An
        // emptied slot only hides its card, which keeps the id of its last hero.
        card->gameObject().SetActive(!empty);
        if (!empty)
            card->SetView(id, race, 0, 0, false);
    }
}

void GachaSelectWishlist::SetActionButton(std::function<void()> action) {
    if (WishListCard* card = characterCardViewItem.Get())
        card->SetButtonInteractable(false);
    if (Engine::UI::Button* button = baseButton.Get()) {
        // SetData can run again on the same row; without this removal, a row filled twice would
        // run its action twice for one tap.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(std::move(action));
    }
}

std::string GachaWishListItem::RaceTextKey(RaceCharacterType race) {
    switch (race) {
        case RaceCharacterType::Human:
            return "STRING_RACE_HUMAN";
        case RaceCharacterType::Beast:
            return "STRING_RACE_BEAST";
        case RaceCharacterType::Machine:
            return "STRING_RACE_MACHINE";
        case RaceCharacterType::Immortal:
            return "STRING_RACE_IMMORTAL";
        case RaceCharacterType::Transcended:
            return "STRING_RACE_TRANSCENDED";
    }
    // Reached by a value outside the cases above; SetData then leaves the label's text as it was
    // but still colours it.
    return {};
}

void GachaWishListItem::SetData(GachaScene* scene, RaceCharacterType rowRace, const Engine::Color& colorRace,
                                const std::vector<std::string>& heroesChosen) {
    gachaScene = scene;
    // Set before the slots are filled, since SetAvatarChosen reads the row's race from this
    // member.
    race = rowRace;
    if (Engine::UI::Text* text = raceText.Get()) {
        const std::string key = RaceTextKey(race);
        if (!key.empty())
            if (const LocalizationManager* texts = LocalizationManager::Instance())
                text->text = texts->GetString(key);
        text->color = colorRace;
    }
    const IconManager* icons = IconManager::Instance();
    InGame::CellParts::SetSprite(raceIcon, icons ? icons->GetRaceIcon(race) : nullptr);
    Engine::Ref<GachaWishListItem> self(this);
    for (size_t i = 0; i < heroButtons.size(); ++i) {
        // A list shorter than the row is tolerated: with five slots and three ids, slots 3 and 4
        // are given an empty id and show their empty mark.
        SetAvatarChosen(static_cast<int>(i), i < heroesChosen.size() ? heroesChosen[i] : std::string());
        if (GachaSelectWishlist* slot = heroButtons[i].Get())
            slot->SetActionButton([self, i] {
                if (self)
                    self->OnHeroButtonClicked(static_cast<int>(i));
            });
    }
}

// An index outside the row is ignored, so callers need not know how many slots the layout has.
void GachaWishListItem::SetAvatarChosen(int index, const std::string& id) {
    if (index < 0 || static_cast<size_t>(index) >= heroButtons.size())
        return;
    if (GachaSelectWishlist* slot = heroButtons[static_cast<size_t>(index)].Get())
        slot->SetCharacterCardView(id, race);
}

void GachaWishListItem::OnHeroButtonClicked(int index) {
    if (gachaScene)
        gachaScene->OnWishListItemHeroClicked(race, index);
}

// The catcher is switched even for a row without a scene, and the scene hears of the toggle
// turning off as well as on.
void GachaWishListItem::OnWishListToggleChanged(bool isOn) {
    if (Engine::UI::Image* blocker = blockRaycaster.Get())
        blocker->SetEnabled(!isOn);
    if (gachaScene)
        gachaScene->OnWishListItemClicked(isOn, race);
}

}  // namespace Brennic::Ui::Gacha
