/*
 * Fills an equipment card from the player's document and the equipment table, and wraps it in a
 * tappable slot or list entry. The controller's ShowData picks the path: by card id, which looks
 * up the owned card and then draws its equipment id and level, or directly by equipment id for a
 * preview. Both paths end in SetViewByEquipmentId. Taps go back to the host, as an index for a
 * slot and as the controller itself for a list card.
 */
#include "ui/herowidgets/EquipmentCardView.h"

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
#include "ui/widgets/CellParts.h"

namespace Brennic::Ui::InGame {

using namespace CellParts;

void EquipmentCardView::SetViewByCardId(const std::string& inventoryId) {
    const Server::SaveModel::User* user = Document();
    const Server::SaveModel::InventoryEquipmentCard* card = nullptr;
    if (user) {
        if (auto found = user->inventory.equipmentCards.find(inventoryId);
            found != user->inventory.equipmentCards.end())
            card = &found->second;
    }
    if (!card) {
        if (!inventoryId.empty())
            Engine::Log::Warning("EquipmentCardView: \"" + inventoryId +
                                 "\" is not an equipment card of the player");
        inventoryEquipmentCard_.reset();
        // The empty id clears the sprites without logging a second warning; the label then shows
        // level 0.
        SetViewByEquipmentId("", 0);
        return;
    }
    // This is a copy, so later changes to the player's document show only after another call.
    inventoryEquipmentCard_ = *card;
    SetViewByEquipmentId(card->equipmentId, card->level);
}

void EquipmentCardView::SetViewByEquipmentId(const std::string& equipmentId, int level) {
    const Server::ConfigAll* config = Config();
    const auto* row = config && !equipmentId.empty() ? config->EquipmentConfigRef.Find(equipmentId) : nullptr;
    // Without a row the manager stays null, so the four frame sprites below are set to null and a
    // reused card keeps none of its former frames.
    const FrameBorderManager* frames = row ? FrameBorderManager::Instance() : nullptr;
    if (!row && !equipmentId.empty())
        Engine::Log::Warning("EquipmentCardView: the equipment table has no row \"" + equipmentId + "\"");
    SetSprite(borderImage, frames ? frames->GetSpriteEquipmentBorder(row->rarity) : nullptr);
    SetSprite(backgroundImage, frames ? frames->GetSpriteEquipmentBackground(row->rarity) : nullptr);
    SetSprite(tagBgImage, frames ? frames->GetSpriteEquipmentTagBg(row->rarity) : nullptr);
    SetSprite(tagIconImage, frames ? frames->GetSpriteEquipmentTagIcon(row->typeEquip) : nullptr);
    const IconManager* icons = IconManager::Instance();
    // The icon depends on the id alone, so an id without a table row still asks for one.
    SetSprite(iconImage, icons && !equipmentId.empty() ? icons->GetItemIcon(equipmentId) : nullptr);
    SetText(levelText, Engine::Text::Format("{0}{1}", Localize("STRING_LV"), level));
}

void EquipmentCardView::IsEquip(bool isEquip) {
    if (Engine::GameObject* mark = iconCheckMark.Get())
        mark->SetActive(isEquip);
}

void EquipmentCardController::SetCallBack(int index, IEquipmentCardHost& host) {
    Engine::UI::Button* button = mainButton.Get();
    if (!button)
        return;
    if (index < 0) {
        button->interactable = false;
        return;
    }
    // Meant to be called once per button: the listener is added beside existing ones, and a second
    // call would make one tap report twice.
    button->onClick.AddListener([&host, index] { host.OnTapEquipmentSlot(index); });
}

void EquipmentCardController::InitWithEquipmentData(
    IEquipmentCardHost& host, const std::optional<Server::SaveModel::InventoryEquipmentCard>& card) {
    // Refilled cards come through here again; without this, a tap would be reported once for every
    // earlier fill.
    if (Engine::UI::Button* button = mainButton.Get())
        button->onClick.RemoveAllListeners();
    ShowData(card, std::nullopt);
    if (Engine::UI::Button* button = mainButton.Get()) {
        Engine::Ref<EquipmentCardController> self(this);
        // The listener holds a Ref to the controller and tests it at tap time, while the host is
        // held by plain reference.
        button->onClick.AddListener([&host, self] {
            if (self)
                host.OnTapEquipmentCard(*self.Get());
        });
    }
    gameObject().SetActive(true);
    // Lifts a block left from the card's previous use and makes the button react again.
    SetDisable(false);
}

void EquipmentCardController::ShowData(const std::optional<Server::SaveModel::InventoryEquipmentCard>& card,
                                       const std::optional<std::string>& customEquipmentId) {
    // Stored before the view is checked, so the current card is right even on a controller without
    // a view.
    CurrentInventoryEquipmentCard = card;
    EquipmentCardView* view = cardView.Get();
    if (!view)
        return;
    view->gameObject().SetActive(card.has_value());
    if (!card)
        return;
    // A card with a genId is looked up again in the player's document, so the id and level shown
    // come from there and not from the card passed in; a custom id is then ignored.
    if (customEquipmentId && card->genId.empty())
        view->SetViewByEquipmentId(*customEquipmentId, card->level);
    else
        view->SetViewByCardId(card->genId);
}

void EquipmentCardController::SetSelected(bool isSelected) {
    if (Engine::GameObject* mark = selectedImage.Get())
        mark->SetActive(isSelected);
}

void EquipmentCardController::ShowNotify(bool isShown) {
    if (Engine::UI::Image* icon = notifyIcon.Get())
        icon->SetEnabled(isShown);
}

void EquipmentCardController::SetDisable(bool isDisabled) {
    if (Engine::GameObject* block = blockImage.Get())
        block->SetActive(isDisabled);
    if (Engine::UI::Button* button = mainButton.Get())
        button->interactable = !isDisabled;
    // This switches the icon's object while ShowNotify switches the image on it, so unblocking
    // brings back whatever ShowNotify last chose.
    if (Engine::UI::Image* icon = notifyIcon.Get())
        icon->gameObject().SetActive(!isDisabled);
}

}  // namespace Brennic::Ui::InGame
