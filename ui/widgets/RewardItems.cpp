/*
 * Draws one reward in a cell, choosing by the id's prefix between a hero card, an equipment card
 * and a plain item. Init resets the cell and hands over to the matching Show method, which looks
 * up its rows, sets the sprites and labels, or ends in Skip, which hides the cell. Cards are
 * resolved in two steps, from the player's inventory to the configuration table, while items need
 * only the table. Cells are reused, so a part that one kind leaves unused has to be hidden
 * explicitly.
 */
#include "ui/widgets/RewardItems.h"

#include "framework/icons/IconManager.h"
#include "framework/ui/UiTexts.h"
#include "framework/widgets/FrameBorderManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "model/config/ConfigAll.h"
#include "model/save/User.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/ItemTooltipScene.h"

namespace Brennic::Ui::InGame {

using namespace CellParts;

bool RewardItems::Init(const std::string& id, int value) {
    // Stored before any lookup because Skip names it in the log and a tap passes it on.
    itemId = id;
    // A pooled cell may arrive hidden, so it is shown first; a failed lookup hides it again
    // through Skip.
    gameObject().SetActive(true);
    if (Engine::GameObject* stars = starPanel.Get())
        stars->SetActive(false);
    bool shown = false;
    if (id.starts_with("HC_"))
        shown = ShowHeroCard(id);
    else if (id.starts_with("EC_"))
        shown = ShowEquipmentCard(id);
    else
        shown = ShowItem(id);
    if (!shown)
        return false;
    // Cards get this text too, but their Show methods have already hidden the label, so the amount
    // is visible for plain items only.
    SetText(txtValue, value > 0 ? NumberFormatter::NumberFormat(value) : std::string());
    return true;
}

// Always returns false, so a Show method can log, hide the cell and report failure in one return
// statement.
bool RewardItems::Skip(const std::string& why) {
    Engine::Log::Warning("RewardItems: \"" + itemId + "\" " + why + "; its cell is skipped");
    gameObject().SetActive(false);
    return false;
}

bool RewardItems::ShowHeroCard(const std::string& id) {
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Document();
    const Server::SaveModel::InventoryCharacterCard* card = nullptr;
    if (user) {
        // The id is the key of this one card in the inventory, not of the hero; the card's
        // characterId leads to the hero's row.
        if (auto found = user->inventory.characterCards.find(id);
            found != user->inventory.characterCards.end())
            card = &found->second;
    }
    if (!card)
        return Skip("is not a hero card of the player");
    // Missing configuration is treated like a missing row, so the cell is skipped in both cases.
    const auto* row = config ? config->FollowerCharacterRef.Find(card->characterId) : nullptr;
    if (!row)
        return Skip("names the hero \"" + card->characterId + "\", which the hero table lacks");
    const FrameBorderManager* frames = FrameBorderManager::Instance();
    IconManager* icons = IconManager::Instance();
    // Turns the star panel back on, which Init has just hidden.
    SetStar(card->star);
    SetSprite(imgBorder, frames ? frames->GetSpriteCharacterBorder(row->rarity) : nullptr);
    SetSprite(imgBg, frames ? frames->GetSpriteCharacterBackground(row->rarity) : nullptr);
    SetSprite(imgIcon, icons ? icons->GetCharacterIcon(row->followerId) : nullptr);
    SetActive(imgTagBg, true);
    SetSprite(imgTagBg, frames ? frames->GetSpriteCharacterTagBg(row->race) : nullptr);
    SetActive(imgTagIcon, false);
    SetActive(txtValue, false);
    const int level = card->level;
    SetLabelShown(txtSpecial, level > 0);
    // A level of 12 gives the localized level text followed directly by 12; level 0 or less hides
    // the label instead.
    if (level > 0)
        SetText(txtSpecial, Engine::Text::Format("<align=left>{0}{1}</align>", Localize("STRING_LV"), level));
    return true;
}

bool RewardItems::ShowEquipmentCard(const std::string& id) {
    const Server::ConfigAll* config = Config();
    const Server::SaveModel::User* user = Document();
    const Server::SaveModel::InventoryEquipmentCard* card = nullptr;
    if (user) {
        if (auto found = user->inventory.equipmentCards.find(id);
            found != user->inventory.equipmentCards.end())
            card = &found->second;
    }
    if (!card)
        return Skip("is not an equipment card of the player");
    // As with heroes, the card's equipmentId and not the inventory key finds the table row.
    const auto* row = config ? config->EquipmentConfigRef.Find(card->equipmentId) : nullptr;
    if (!row)
        return Skip("names the equipment \"" + card->equipmentId + "\", which the equipment table lacks");
    const FrameBorderManager* frames = FrameBorderManager::Instance();
    const IconManager* icons = IconManager::Instance();
    SetSprite(imgBorder, frames ? frames->GetSpriteEquipmentBorder(row->rarity) : nullptr);
    SetSprite(imgBg, frames ? frames->GetSpriteEquipmentBackground(row->rarity) : nullptr);
    SetSprite(imgIcon, icons ? icons->GetItemIcon(row->equipmentId) : nullptr);
    SetActive(imgTagBg, true);
    SetSprite(imgTagBg, frames ? frames->GetSpriteEquipmentTagBg(row->rarity) : nullptr);
    SetActive(imgTagIcon, true);
    SetSprite(imgTagIcon, frames ? frames->GetSpriteEquipmentTagIcon(row->typeEquip) : nullptr);
    // An equipment card shows neither amount nor level, so both labels a previous use may have
    // left visible are hidden.
    SetActive(txtValue, false);
    SetLabelShown(txtSpecial, false);
    return true;
}

bool RewardItems::ShowItem(const std::string& id) {
    const Server::ConfigAll* config = Config();
    const auto* row = config ? config->ItemConfigRef.Find(id) : nullptr;
    if (!row)
        return Skip("is not in the item table");
    const FrameBorderManager* frames = FrameBorderManager::Instance();
    IconManager* icons = IconManager::Instance();
    SetSprite(imgBorder, frames ? frames->GetSpriteItemBorder(row->rarity) : nullptr);
    SetSprite(imgBg, frames ? frames->GetSpriteItemBackground(row->rarity) : nullptr);
    SetSprite(imgIcon, icons ? icons->GetItemIcon(row->itemId) : nullptr);
    // Stays false unless a consumable yields a tag sprite, so the tag background is hidden rather
    // than left with an old or empty picture.
    bool tagShown = false;
    if (row->typeItem == Server::Enum::ItemType::Consumable) {
        // The row found above implies that config is not null, so it is used here without another
        // check.
        if (const auto* consumable = config->ConsumableItemConfigRef.Find(id)) {
            const Engine::SpritePtr tag =
                frames ? frames->GetSpriteItemTag(consumable->typeConsumableItem) : nullptr;
            SetSprite(imgTagBg, tag);
            tagShown = tag != nullptr;
            SetActive(imgTagIcon, false);
            // For this type rewardDetail is used as the character id, and that character's icon
            // replaces the item icon set above.
            if (consumable->typeConsumableItem == Server::Enum::ConsumableItemType::UniqueHeroCard)
                SetSprite(imgIcon, icons ? icons->GetCharacterIcon(consumable->rewardDetail) : nullptr);
        } else {
            Engine::Log::Warning("RewardItems: consumable \"" + id +
                                 "\" has no consumable row; it shows no tag");
        }
    }
    SetActive(imgTagBg, tagShown);
    SetActive(txtValue, true);
    const std::string timeSkip = TimeSkipLabel(id);
    SetText(txtSpecial, timeSkip);
    // An empty label means the item is no time-skip item, and the label is hidden with its parent.
    SetLabelShown(txtSpecial, !timeSkip.empty());
    return true;
}

void RewardItems::SetStar(int star) {
    if (Engine::GameObject* stars = starPanel.Get())
        stars->SetActive(true);
    ShowStarRow(starImages, yellowStarSprite, pinkStarSprite, star);
}

// The callback runs first and the tooltip opens in any case. The id is read again afterwards, so a
// callback that calls Init on this cell changes which tooltip opens.
void RewardItems::OnButtonClicked() {
    if (OnClicked)
        OnClicked(itemId);
    MainMenu::ItemTooltipScene::Show(itemId);
}

}  // namespace Brennic::Ui::InGame
