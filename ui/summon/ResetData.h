#pragma once

#include <string>
#include <utility>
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

namespace Brennic::Server {
class ConfigAll;
}

namespace Brennic::Ui::InGame {
class CharacterCardViewItem;
class FilterCharacterBar;
class InventoryItem;
}  // namespace Brennic::Ui::InGame

namespace Brennic::Ui::Gacha {

// The hero level reset tab of the summoning screen: the heroes above level 1 (by their level
// before the totem), one picked at a time, the materials their level-ups cost (which the reset gives
// back), and the priced reset itself, sent to the server and applied to the player document. A
// plain object of the screen; its flows check that the screen still exists after every wait.
class GachaScene::ResetData {
public:
    using Card = Server::SaveModel::InventoryCharacterCard;

    // List cards and refund cells made at set-up; the pools grow when more are needed.
    static constexpr int CardPool = 50;
    static constexpr int CellPool = 10;

    // --- Authored -------------------------------------------------------------------------------
    GachaScene* GachaMainScene = nullptr;
    Engine::Ref<Engine::UI::Toggle> GroupButton;
    Engine::Ref<Engine::GameObject> MainPanel;
    Engine::TemplatePtr cardTemplate;
    Engine::Ref<Engine::Transform> cardParent;
    Engine::TemplatePtr itemCellTemplate;
    Engine::Ref<Engine::Transform> itemCellParent;
    Engine::Ref<InGame::CharacterCardViewItem> selectCharacterCard;
    Engine::Ref<Engine::GameObject> selectCharacterCardNone;
    Engine::Ref<InGame::FilterCharacterBar> filterCharacterBar;
    Engine::Ref<Engine::GameObject> noMaterial;
    Engine::Ref<Engine::UI::Button> buttonShop;
    Engine::Ref<Engine::UI::Button> buttonReset;
    Engine::Ref<Engine::UI::Image> iconCurReset;
    Engine::Ref<Engine::UI::Text> txtCur;
    Engine::Ref<Engine::UI::ScrollRect> resetScrollRect;

    // --- State ----------------------------------------------------------------------------------
    std::string costItemId;
    int costItemCount = 0;
    std::vector<Card> availableCharacterCards;
    std::vector<Engine::Ref<InGame::CharacterCardViewItem>> listCharacterCardViewItems;
    std::vector<Engine::Ref<InGame::InventoryItem>> listInventoryCharacterCards;
    std::string selectedGenId;
    Engine::Ref<InGame::CharacterCardViewItem> currentSelect;

    // --- The frame's calls ------------------------------------------------------------------------
    void Init();
    void OnActive();

    std::vector<Card> GetAvailableCharacterCard() const;
    void RefreshData();
    void OnFilter(const std::string& filterType);
    // Picks the card's hero, or deselects for none or the hero already picked.
    void OnTapCharacter(InGame::CharacterCardViewItem* data);
    void OnTapSelectChar(InGame::CharacterCardViewItem& item);
    // The large card and the refund cells of the picked hero; none clears them.
    void ShowResultItem(const Card* data);
    void OnTapShop();
    Engine::Task<void> OnTapReset();

    // What the level-ups of a hero at `level` cost, summed per item in order of first appearance: the
    // LevelUpCost rows at positions 1 to level - 1 (up to the table's end).
    static std::vector<std::pair<std::string, int>> RefundOf(const Server::ConfigAll& config, int level);

private:
    InGame::CharacterCardViewItem* CardAt(size_t index);
    InGame::InventoryItem* CellAt(size_t index);
};

}  // namespace Brennic::Ui::Gacha
