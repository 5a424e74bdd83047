#pragma once

#include <optional>
#include <string>

#include "model/save/User.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

// The equipment card: frame, background and tag by rarity, the type icon, the item icon and the
// level. An id without its equipment row shows neutral (empty) frames and is logged.
class EquipmentCardView final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Image> borderImage;
    Engine::Ref<Engine::UI::Image> backgroundImage;
    Engine::Ref<Engine::UI::Image> tagBgImage;
    Engine::Ref<Engine::UI::Image> tagIconImage;
    Engine::Ref<Engine::UI::Image> iconImage;
    Engine::Ref<Engine::UI::Text> levelText;
    Engine::Ref<Engine::GameObject> iconCheckMark;

    // The owned card last shown by its card id.
    const std::optional<Server::SaveModel::InventoryEquipmentCard>& InventoryEquipmentCard() const {
        return inventoryEquipmentCard_;
    }

    // Shows the player's card `inventoryId`; a card the player lacks is logged and shows nothing.
    void SetViewByCardId(const std::string& inventoryId);
    // Shows `equipmentId` at `level` ("STRING_LV" and the level, 0 included); the stored card stays.
    void SetViewByEquipmentId(const std::string& equipmentId, int level);
    void IsEquip(bool isEquip);

private:
    std::optional<Server::SaveModel::InventoryEquipmentCard> inventoryEquipmentCard_;
};

// What the blacksmith screen offers the equipment cards it lays out: a tap on a slot and a tap on
// a list card. The blacksmith screen implements it.
class IEquipmentCardHost {
public:
    virtual ~IEquipmentCardHost() = default;
    virtual void OnTapEquipmentSlot(int index) = 0;
    virtual void OnTapEquipmentCard(class EquipmentCardController& controller) = 0;
};

// The blacksmith's slot or list card around an equipment card view: its button, block overlay,
// optional selection mark and notify icon.
class EquipmentCardController final : public Engine::Component {
public:
    Engine::Ref<Engine::UI::Button> mainButton;
    Engine::Ref<Engine::GameObject> blockImage;
    Engine::Ref<Engine::GameObject> selectedImage;  // optional
    Engine::Ref<EquipmentCardView> cardView;
    Engine::Ref<Engine::UI::Image> notifyIcon;  // optional

    // The card last given to ShowData.
    std::optional<Server::SaveModel::InventoryEquipmentCard> CurrentInventoryEquipmentCard;

    // A slot: index below 0 makes the button dead, otherwise a tap calls host.OnTapEquipmentSlot.
    // The host must outlive the card's listener (a screen and the cards it owns).
    void SetCallBack(int index, IEquipmentCardHost& host);
    // A list card: replaces the button's listeners by one that calls host.OnTapEquipmentCard.
    void InitWithEquipmentData(IEquipmentCardHost& host,
                               const std::optional<Server::SaveModel::InventoryEquipmentCard>& card);
    // No card hides the view; a card without a genId and a custom id is a preview of that id.
    void ShowData(const std::optional<Server::SaveModel::InventoryEquipmentCard>& card,
                  const std::optional<std::string>& customEquipmentId);
    void SetSelected(bool isSelected);
    void ShowNotify(bool isShown);
    void SetDisable(bool isDisabled);
};

}  // namespace Brennic::Ui::InGame
