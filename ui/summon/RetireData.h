#pragma once

#include <string>
#include <vector>

#include "model/save/User.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "ui/summon/GachaScene.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class ScrollRect;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {
class CharacterCardViewItem;
class FilterCharacterBar;
}  // namespace Brennic::Ui::InGame

namespace Brennic::Ui::Gacha {

// One retire slot: the card of the slotted hero, and the object shown while the slot is free.
struct SelectHeroView {
    Engine::Ref<InGame::CharacterCardViewItem> CharacterCardView;
    Engine::Ref<Engine::GameObject> CharacterNone;
};

// The retire tab of the summoning screen: the player's Common heroes (those out on a bounty quest
// left out), a row of retire slots filled by taps or by the auto-select over the shown cards, the
// retire sent in slot order and applied to the player document, and the account's auto-retire
// switch, sent with every retire and, when it changed, when the tab is left. A plain object of the
// screen; its flows check that the screen still exists after every wait.
class GachaScene::RetireData {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;

    static constexpr int CardPool = 50;

    // --- Authored -------------------------------------------------------------------------------
    GachaScene* GachaMainScene = nullptr;
    Engine::Ref<Engine::UI::Toggle> GroupButton;
    Engine::Ref<Engine::GameObject> MainPanel;
    Engine::TemplatePtr cardTemplate;
    Engine::Ref<Engine::Transform> cardParent;
    std::vector<SelectHeroView> listSelectHero;
    Engine::Ref<InGame::FilterCharacterBar> filterCharacterBar;
    Engine::Ref<Engine::GameObject> noMaterial;
    Engine::Ref<Engine::UI::Button> buttonShop;
    Engine::Ref<Engine::UI::Button> buttonRetire;
    Engine::Ref<Engine::UI::Button> buttonAutoSelect;
    Engine::Ref<Engine::UI::Toggle> toggleAuto;
    Engine::Ref<Engine::UI::ScrollRect> retireScrollRect;

    // --- State ----------------------------------------------------------------------------------
    std::vector<Card> availableCharacterCards;
    std::vector<Engine::Ref<InGame::CharacterCardViewItem>> listCharacterCardViewItems;
    // The hero card in each slot; "" for a free slot.
    std::vector<std::string> currentSelectInventoryId;

    // --- The frame's calls ------------------------------------------------------------------------
    void Init();
    void OnActive();
    // Whether the tab may be left: a changed auto-retire switch is sent first; false when the
    // server refused it (its error shown).
    Engine::Task<bool> OnDeActive();

    void RefreshData();
    std::vector<Card> GetAvailableCharacterCard() const;
    void OnFilter(const std::string& filterType);
    // The last slot holding the view's hero in `index` (-1 when none); true when no slot is free.
    bool CheckFullSelect(const InGame::CharacterCardViewItem& view, int& index) const;
    void OnTapCharacter(InGame::CharacterCardViewItem& view);
    void OnTapSelectCharacter(InGame::CharacterCardViewItem& data);
    void OnTapAutoSelect();
    Engine::Task<void> OnTapRetire();
    void OnTapShop();
    void OnToggleAutoRetireChange(bool isOn);
    // The switch as the player left it.
    bool AutoRetireShown() const;

private:
    InGame::CharacterCardViewItem* CardAt(size_t index);
    void FreeSlot(size_t slot);
};

}  // namespace Brennic::Ui::Gacha
