/*
 * Draws the small hero card for an owned card, a bare hero id, a dungeon boss or the main
 * character. SetData and SetOriginData keep the card in InventoryData and pass its values to the
 * five-argument SetView, whereas SetBossView and SetMainView fill the same images directly. A
 * click sends out the stored card, not what is drawn. SetView, SetBossView and SetMainView leave
 * InventoryData alone, and IsMainCharacter stays true until ResetAllData, so a card reused for
 * another kind needs that call first.
 */
#include "ui/herowidgets/CharacterCardViewItem.h"

#include <utility>

#include "framework/icons/IconManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/FrameBorderManager.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "server/manager/ServerManager.h"
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

using namespace CellParts;
using Server::Enum::RaceCharacterType;
using Server::Enum::RarityCharacter;

namespace {
constexpr Engine::Color kCyan{0, 1, 1, 1};

const FrameBorderManager* Frames() {
    return FrameBorderManager::Instance();
}
}  // namespace

bool CharacterCardViewItem::IsInTotemSlot(std::string_view characterCardId) {
    const Server::SaveModel::User* user = CellParts::Document();
    // An empty id is refused up front; otherwise it would match a slot whose card id is empty.
    if (characterCardId.empty() || !user || !user->totem.totemSlotList)
        return false;
    for (const Server::SaveModel::TotemSlot& slot : *user->totem.totemSlotList) {
        if (slot.characterCardId == characterCardId)
            return true;
    }
    return false;
}

// Reads the race from the second character of the id: "aB1" gives Beast. Ids shorter than two
// characters and unlisted letters count as Human.
RaceCharacterType CharacterCardViewItem::RaceOfId(std::string_view id) {
    if (id.size() < 2)
        return RaceCharacterType::Human;
    switch (id[1]) {
        case 'B':
            return RaceCharacterType::Beast;
        case 'M':
            return RaceCharacterType::Machine;
        case 'I':
            return RaceCharacterType::Immortal;
        case 'T':
            return RaceCharacterType::Transcended;
        default:
            return RaceCharacterType::Human;
    }
}

void CharacterCardViewItem::SetData(const Card& card) {
    InventoryData = card;
    const Server::ConfigAll* config = Config();
    const auto* row = config ? config->FollowerCharacterRef.Find(card.characterId) : nullptr;
    // The table's race wins, and the letter in the id is used when there is no row.
    const RaceCharacterType race = row ? row->race : RaceOfId(card.characterId);
    // The totem is looked up by genId, not characterId, so of two cards of the same hero just the
    // slotted one gets the cyan level.
    SetView(card.characterId, race, card.star, card.level, IsInTotemSlot(card.genId));
    RefreshViewData();
}

// Shows the server manager's origin level in place of the card's own, and always in white.
// RefreshViewData must not follow, as it would write InventoryData's level over this one.
void CharacterCardViewItem::SetOriginData(const Card& card) {
    InventoryData = card;
    const Server::ServerManager* server = Server::ServerManager::Instance();
    const int level = server ? server->GetOriginLevelCharacterByGenId(card.genId) : card.level;
    const Server::ConfigAll* config = Config();
    const auto* row = config ? config->FollowerCharacterRef.Find(card.characterId) : nullptr;
    SetView(card.characterId, row ? row->race : RaceOfId(card.characterId), card.star, level, false);
}

// The common path for hero cards. The race tag follows the argument, but the frame follows the
// rarity in the hero table, so an id without a row can have a tag and no frame.
void CharacterCardViewItem::SetView(const std::string& id, RaceCharacterType race, int star, int level,
                                    bool isInTotem) {
    SetSprite(raceImage, Frames() ? Frames()->GetSpriteCharacterTagBg(race) : nullptr);
    if (id.empty()) {
        SetAvatar(nullptr);
        SetRarity(RarityCharacter::Common);
        if (Engine::UI::Image* tag = raceImage.Get())
            tag->SetEnabled(false);
    } else {
        IconManager* icons = IconManager::Instance();
        SetAvatar(icons ? icons->GetCharacterIcon(id) : nullptr);
        const Server::ConfigAll* config = Config();
        if (const auto* row = config ? config->FollowerCharacterRef.Find(id) : nullptr) {
            SetRarity(row->rarity);
        } else {
            Engine::Log::Warning("CharacterCardViewItem: the hero table has no row \"" + id +
                                 "\"; its card shows no frame");
            // Clears both sprites, so a reused card does not keep the frame of the hero it showed
            // before.
            SetFrames(nullptr, nullptr);
        }
        if (Engine::UI::Image* tag = raceImage.Get())
            tag->SetEnabled(true);
    }
    SetStar(star);
    SetLevel(level);
    SetLevelColor(isInTotem);
    CurrentCharacterId = id;
}

// Takes the race from the id alone, without asking the table, unlike SetData.
void CharacterCardViewItem::SetView(const std::string& id, int star, int level) {
    SetView(id, RaceOfId(id), star, level, false);
}

void CharacterCardViewItem::SetView(const std::string& id) {
    // Zero stars, and level 0 hides the level badge.
    SetView(id, 0, 0);
}

// The boss row supplies nothing but the race; the Legendary frame and zero stars are fixed. A
// missing row is logged and falls back to the Human tag, while the portrait is still looked up by
// id.
void CharacterCardViewItem::SetBossView(const std::string& bossId) {
    const Server::ConfigAll* config = Config();
    const auto* row = config ? config->DungeonBossConfigRef.Find(bossId) : nullptr;
    if (!row)
        Engine::Log::Warning("CharacterCardViewItem: the dungeon boss table has no row \"" + bossId + "\"");
    SetRaceTag(row ? row->race : RaceCharacterType::Human, true);
    IconManager* icons = IconManager::Instance();
    SetAvatar(icons ? icons->GetCharacterIcon(bossId) : nullptr);
    SetStar(0);
    SetRarity(RarityCharacter::Legendary);
    CurrentCharacterId = bossId;
    // The badge is hidden directly, so the level text keeps its former value until the next
    // SetLevel.
    if (Engine::GameObject* badge = lvlObject.Get())
        badge->SetActive(false);
}

// The main character's race and portrait come from his headgear: headGearInventoryId finds the
// owned piece, its equipmentId picks the icon, and the equipment row gives the race. If the piece
// is owned but has no row, the icon is still asked for and the tag is Human.
void CharacterCardViewItem::SetMainView() {
    const Server::SaveModel::User* user = Document();
    const Server::ConfigAll* config = Config();
    std::string equipmentId;
    if (user) {
        const auto found = user->inventory.equipmentCards.find(user->mainCharacter.headGearInventoryId);
        if (found != user->inventory.equipmentCards.end())
            equipmentId = found->second.equipmentId;
    }
    const auto* row = config && !equipmentId.empty() ? config->EquipmentConfigRef.Find(equipmentId) : nullptr;
    if (!row)
        Engine::Log::Warning("CharacterCardViewItem: the main character's headgear \"" + equipmentId +
                             "\" is not an owned piece of the equipment table; his card shows the Human tag");
    SetRaceTag(row ? row->race : RaceCharacterType::Human, true);
    IconManager* icons = IconManager::Instance();
    SetAvatar(icons && !equipmentId.empty() ? icons->GetMainCharacterIcon(equipmentId) : nullptr);
    SetLevel(user ? user->mainCharacter.level : 0);
    SetLevelColor(false);
    // Stars and rarity are fixed for him and do not come from the save; the level does.
    SetStar(10);
    SetRarity(RarityCharacter::Legendary);
    IsMainCharacter = true;
    // The 3D preview names him "Main" instead, so the two ids cannot be compared with each other.
    CurrentCharacterId = "main00";
}

void CharacterCardViewItem::SetStar(int star) {
    ShowStarRow(starImages, yellowStarSprite, pinkStarSprite, star);
}

void CharacterCardViewItem::SetRarity(RarityCharacter rarity) {
    const FrameBorderManager* frames = Frames();
    SetFrames(frames ? frames->GetSpriteCharacterBorder(rarity) : nullptr,
              frames ? frames->GetSpriteCharacterBackground(rarity) : nullptr);
}

// The badge is shown from level 1 up. The text is written even when the badge is hidden: a prefix
// "Lv" and level 12 give "Lv12".
void CharacterCardViewItem::SetLevel(int level) {
    if (Engine::GameObject* badge = lvlObject.Get())
        badge->SetActive(level > 0);
    SetText(levelText, Engine::Text::Format("{0}{1}", Localize("STRING_LV"), level));
}

void CharacterCardViewItem::SetAvatar(const Engine::SpritePtr& sprite) {
    SetSprite(avatarImage, sprite);
}

void CharacterCardViewItem::SetHighlight(bool isHighlight) {
    if (Engine::UI::Image* image = highlightImage.Get())
        image->SetEnabled(isHighlight);
}

bool CharacterCardViewItem::IsHighLight() const {
    const Engine::UI::Image* image = highlightImage.Get();
    return image && image->enabled();
}

// The argument means "can be chosen", not "is chosen": true removes the disable image and lets the
// button react.
void CharacterCardViewItem::SetSelected(bool isChoosable) {
    SetActive(disableImage, !isChoosable);
    if (Engine::UI::Button* tap = button.Get())
        tap->interactable = isChoosable;
}

// Writes the same interactable flag as SetSelected, so the later call wins, but leaves the disable
// image alone. It also sets whether the card's main image takes pointer hits.
void CharacterCardViewItem::SetButtonInteractable(bool isInteractable) {
    if (Engine::UI::Button* tap = button.Get())
        tap->interactable = isInteractable;
    if (Engine::UI::Image* image = mainRaycastImage.Get())
        image->raycastTarget = isInteractable;
}

// Clears the data and not the pictures: the old portrait, frame and stars stay until a view is set
// again.
void CharacterCardViewItem::ResetAllData() {
    InventoryData.reset();
    IsMainCharacter = false;
    CurrentCharacterId.clear();
}

// Empty for cards drawn from a bare id after a reset, since it reads InventoryData;
// CurrentCharacterId holds the drawn id.
std::string CharacterCardViewItem::GetCharacterId() const {
    return InventoryData ? InventoryData->characterId : std::string();
}

void CharacterCardViewItem::RefreshViewData() {
    // Without InventoryData the badge simply stays on. With it, SetLevel decides again, so a
    // stored level of 0 ends with the badge hidden.
    if (Engine::GameObject* badge = lvlObject.Get())
        badge->SetActive(true);
    if (!InventoryData)
        return;
    SetLevel(InventoryData->level);
    SetStar(InventoryData->star);
    // Makes cards distinguishable by object name, for example "aB1-instanceId7-Star3" for genId 7
    // with three stars.
    gameObject().SetName(Engine::Text::Format("{0}-instanceId{1}-Star{2}", InventoryData->characterId,
                                              InventoryData->genId, InventoryData->star));
}

void CharacterCardViewItem::OnButtonClicked() {
    // Copies: a handler may rebind the card (and so replace itself) or destroy it.
    Engine::Ref<CharacterCardViewItem> self(this);
    std::optional<Card> card = InventoryData;
    const auto onClicked = OnClicked;
    if (const auto onClickedSelf = OnClickedSelf)
        onClickedSelf(*this);
    // self turns null if the first handler destroyed this card, and the second handler is then
    // skipped. Otherwise it receives the card as it was at the click, even if the first handler
    // rebound it, or an empty optional when no card was stored.
    if (self && onClicked)
        onClicked(std::move(card));
}

// Used by the boss and main views, which do not pass through SetView and so must set the tag
// themselves.
void CharacterCardViewItem::SetRaceTag(RaceCharacterType race, bool enabled) {
    SetSprite(raceImage, Frames() ? Frames()->GetSpriteCharacterTagBg(race) : nullptr);
    if (Engine::UI::Image* tag = raceImage.Get())
        tag->SetEnabled(enabled);
}

void CharacterCardViewItem::SetFrames(const Engine::SpritePtr& frame, const Engine::SpritePtr& background) {
    SetSprite(frameImage, frame);
    SetSprite(backgroundImage, background);
}

// White is written explicitly, so a reused card loses the cyan of an earlier totem card.
void CharacterCardViewItem::SetLevelColor(bool isInTotem) {
    if (Engine::UI::Text* text = levelText.Get())
        text->color = isInTotem ? kCyan : Engine::Color::white;
}

}  // namespace Brennic::Ui::InGame
