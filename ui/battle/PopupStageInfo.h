#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/battle/CharacterInfo.h"
#include "platform/core/Template.h"
#include "server/rules/Utilities.h"

namespace Engine {
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;
class InventoryItem;

// The stage-info popup "s_popupStageInfo" of a tower floor: the enemy formation (at most five cards)
// with its combat power, the rewards, a title and, when the floor may be fought now, the battle
// button. Its result is -1 while open, 1 for the battle button (the popup stays open for its opener
// to close) and 0 for any other way out. Its reward cells only grow.
class PopupStageInfo final : public Rpg::SceneManager::Controller {
public:
    class PopupStageInfoData : public Rpg::SceneManager::Data {
    public:
        std::vector<Game::Model::CharacterInfo> ListEnemyInfo;
        Rpg::Utils::DictReward DictRewards;
        std::string Title;
        bool IsAvailable = false;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Button> btnBattle;
    Engine::TemplatePtr characterTemplate;
    Engine::TemplatePtr inventoryTemplate;
    Engine::Ref<Engine::Transform> characterParent;
    Engine::Ref<Engine::Transform> inventoryParent;
    Engine::Ref<Engine::UI::Text> txtCombatPower;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<CharacterCardViewItem>> listCharacterItems;
    std::vector<Engine::Ref<InventoryItem>> listInventoryItems;
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returnedData =
        std::make_shared<Rpg::SceneManager::ReturnedData>();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;

    // Enemies beyond the fifth are not shown; a list the tables cannot price shows a CP of 0.
    void ShowEnemyFormation(const std::vector<Game::Model::CharacterInfo>& list);
    void ShowRewards(const Rpg::Utils::DictReward& rewards);
    void OnTapBtnClose();
    void OnTapBtnBattle();

protected:
    void OnDisable() override;

private:
    InventoryItem* MakeCell();
};

}  // namespace Brennic::Ui::InGame
