/*
 * Fills an item cell from the configuration tables and handles its tap. The reward-text overload
 * parses its entry and passes it to the id overload, which looks up the row and sets frame, icon,
 * tag, time-skip label and count. A failed Init hides the whole cell and returns false. Cells can
 * be filled again, so each part is set or cleared on every successful pass.
 */
#include "ui/widgets/InventoryItem.h"

#include "framework/icons/IconManager.h"
#include "framework/widgets/FrameBorderManager.h"
#include "framework/widgets/NumberFormatter.h"
#include "model/config/ConfigAll.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/text/TextParse.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/widgets/CellParts.h"
#include "ui/widgets/ItemTooltipScene.h"

namespace Brennic::Ui::InGame {

bool InventoryItem::Init(std::string_view rewardText) {
    const std::vector<std::string_view> parts = Engine::Text::Split(rewardText, "-");
    // "ITEM014-5" gives the id "ITEM014" and the amount 5; parts after the second are ignored.
    // With no second part the amount stays empty and the entry is rejected below.
    const std::optional<int> amount = parts.size() >= 2 ? Engine::Text::ParseInt(parts[1]) : std::nullopt;
    if (parts[0].empty() || !amount) {
        Engine::Log::Warning("InventoryItem: reward entry \"" + std::string(rewardText) +
                             "\" skipped: it needs an item id and an amount");
        gameObject().SetActive(false);
        return false;
    }
    return Init(std::string(parts[0]), *amount);
}

bool InventoryItem::Init(const std::string& id, int stack) {
    using namespace CellParts;
    // Set before the lookup, so currentId holds the new id even when the item table lacks it.
    currentId = id;
    const Server::ConfigAll* config = Config();
    const Server::ConfigModel::ItemConfig* row = config ? config->ItemConfigRef.Find(id) : nullptr;
    if (!row) {
        Engine::Log::Warning("InventoryItem: item \"" + id +
                             "\" is not in the item table; its cell is skipped");
        gameObject().SetActive(false);
        return false;
    }
    const FrameBorderManager* frames = FrameBorderManager::Instance();
    IconManager* icons = IconManager::Instance();
    // Without a frame or icon manager the sprites are cleared, but the cell still counts as
    // filled.
    SetSprite(borderImage, frames ? frames->GetSpriteItemBorder(row->rarity) : nullptr);
    SetSprite(backgroundImage, frames ? frames->GetSpriteItemBackground(row->rarity) : nullptr);
    SetSprite(iconImage, icons ? icons->GetItemIcon(row->itemId) : nullptr);

    // Stays false for items that aren't consumables, so a tag left from an earlier item gets
    // hidden below.
    bool tagShown = false;
    if (row->typeItem == Server::Enum::ItemType::Consumable) {
        if (const auto* consumable = config->ConsumableItemConfigRef.Find(id)) {
            const Engine::SpritePtr tag =
                frames ? frames->GetSpriteItemTag(consumable->typeConsumableItem) : nullptr;
            SetSprite(tagImage, tag);
            tagShown = tag != nullptr;
            // A unique hero card replaces the item icon set above with the portrait of the hero
            // named in rewardDetail, so this must come after it.
            if (consumable->typeConsumableItem == Server::Enum::ConsumableItemType::UniqueHeroCard)
                SetSprite(iconImage, icons ? icons->GetCharacterIcon(consumable->rewardDetail) : nullptr);
        } else {
            Engine::Log::Warning("InventoryItem: consumable \"" + id +
                                 "\" has no consumable row; it shows no tag");
        }
    }
    SetActive(tagImage, tagShown);

    const std::string timeSkip = TimeSkipLabel(id);
    SetText(txtSpecial, timeSkip);
    SetLabelShown(txtSpecial, !timeSkip.empty());

    // Brings back a cell that an earlier failed Init had hidden.
    gameObject().SetActive(true);
    SetText(txtId, id);
    SetText(txtStack, stack != 0 ? NumberFormatter::NumberFormat(stack) : std::string());
    return true;
}

bool InventoryItem::Checked() const {
    const Engine::UI::Image* check = checkImage.Get();
    // Reads the mark's own active flag, so a checked cell under a hidden parent still reports
    // true.
    return check && check->gameObject().activeSelf();
}

void InventoryItem::SetChecked(bool checked) {
    CellParts::SetActive(checkImage, checked);
}

void InventoryItem::OnButtonClicked() {
    if (OnClicked)
        OnClicked(currentId);
    // The flag and the id are read after the callback has run, so a callback that changes either
    // decides whether a tooltip opens and for which item.
    if (!HideDefaultTooltip)
        MainMenu::ItemTooltipScene::Show(currentId);
}

}  // namespace Brennic::Ui::InGame
