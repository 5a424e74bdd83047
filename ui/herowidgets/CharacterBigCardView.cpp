/*
 * Fills a large hero card from an id: the hero table row picks the race icon and, by rarity, the
 * border and background, while the id itself picks the portrait and name. SetView stores the id,
 * and a click hands it to OnClicked. Highlight and notify icon are set separately, so they survive
 * a new SetView.
 */
#include "ui/herowidgets/CharacterBigCardView.h"

#include "framework/icons/IconManager.h"
#include "framework/ui/UiTexts.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

using namespace CellParts;

namespace {
// Yields null past the end of the array: with four sprites, index 4 gives no sprite instead of
// reading beyond them.
Engine::SpritePtr At(const std::vector<Engine::SpritePtr>& sprites, size_t index) {
    return index < sprites.size() ? sprites[index] : nullptr;
}
}  // namespace

void CharacterBigCardView::SetView(const std::string& characterId, int star) {
    currentCharacterId = characterId;
    // Stars are drawn before the row lookup, so an id without a row still shows its star count.
    ShowStarRow(starImages, yellowStarSprite, pinkStarSprite, star, false);
    const Server::ConfigAll* config = Config();
    const auto* row =
        config && !characterId.empty() ? config->FollowerCharacterRef.Find(characterId) : nullptr;
    if (!row) {
        if (!characterId.empty())
            Engine::Log::Warning("CharacterBigCardView: the hero table has no row \"" + characterId + "\"");
        SetSprite(avatarImage, nullptr);
        SetActive(avatarImage, false);
        SetSprite(raceIcon, nullptr);
        SetActive(raceIcon, false);
        SetSprite(borderImage, At(borderSprites, 0));
        SetSprite(backgroundImage, At(backgroundSprites, 0));
        SetText(nameText, "");
        return;
    }
    const IconManager* icons = IconManager::Instance();
    // Switched on again because an earlier call without a row may have turned this image off.
    SetActive(avatarImage, true);
    SetSprite(avatarImage, icons ? icons->GetCharacterBigCard(characterId) : nullptr);
    SetActive(raceIcon, true);
    SetSprite(raceIcon, icons ? icons->GetRaceIcon(row->race) : nullptr);
    SetSprite(borderImage, At(borderSprites, static_cast<size_t>(row->rarity)));
    SetSprite(backgroundImage, At(backgroundSprites, static_cast<size_t>(row->rarity)));
    SetText(nameText, Localize("CHARACTER_" + characterId));
}

void CharacterBigCardView::SetHighlight(bool isHighlight) {
    // Tints the portrait and background; the border, stars and texts keep their colours.
    const Engine::Color color = isHighlight ? Engine::Color::white : inactiveColor;
    if (Engine::UI::Image* image = avatarImage.Get())
        image->color = color;
    if (Engine::UI::Image* image = backgroundImage.Get())
        image->color = color;
}

void CharacterBigCardView::ShowNotify(bool isShown) {
    if (Engine::GameObject* icon = notifyIcon.Get())
        icon->SetActive(isShown);
}

void CharacterBigCardView::OnButtonClicked() {
    // An empty std::function throws when called, hence the test.
    if (OnClicked)
        OnClicked(currentCharacterId);
}

}  // namespace Brennic::Ui::InGame
