#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/director/BattleScreenData.h"
#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Game::Logic {
class Character;
}

namespace Brennic::Ui::InGame {

class InventoryItem;
class PopupCombatReport;

// The result popup "s_resultBattleBoss" the battle director opens after every boss, tower and
// dungeon fight: victory or defeat, the rewards, the stage, floor or damage line, the next-stage or
// retry button, the suggestion buttons after a defeat and the combat report. Its answer (0 close, 1
// next stage or retry, 2 formation, 3 summon, 4 star upgrade) goes back to the director, which
// decides where the player goes; it is -1 while the popup waits. Opened with data of another kind
// it shows nothing of the last fight and answers 0. The popup object is kept between fights.
// Main thread only.
class PopupResultBattleBoss final : public Rpg::SceneManager::Controller {
public:
    using PopupResultData = Game::Logic::PopupResultData;
    using PopupResultDungeonData = Game::Logic::PopupResultDungeonData;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::TemplatePtr rewardTemplate;
    Engine::Ref<Engine::Transform> parentListReward;
    Engine::Ref<Engine::UI::Button> btnClose;
    Engine::Ref<Engine::UI::Button> btnCloseTutorial;
    Engine::Ref<Engine::UI::Button> btnNextStage;
    Engine::Ref<Engine::UI::Text> txtBtnNextStage;
    Engine::Ref<Engine::UI::Button> btnSuggestRoaster;
    Engine::Ref<Engine::UI::Button> btnSuggestGacha;
    Engine::Ref<Engine::UI::Button> btnSuggestStarUpgrade;
    Engine::Ref<Engine::UI::Button> btnStat;
    Engine::Ref<Engine::UI::Text> txtDamageDeal;
    Engine::Ref<Engine::GameObject> victoryGroup;
    Engine::Ref<Engine::GameObject> defeatGroup;
    Engine::Ref<Engine::GameObject> rewardGroup;
    Engine::Ref<Engine::GameObject> adviceGroup;

    // --- State ------------------------------------------------------------------------------------
    std::shared_ptr<PopupResultData> resultData;
    std::shared_ptr<PopupResultDungeonData> resultDungeonData;
    std::vector<Engine::Ref<InventoryItem>> listInventoryItems;
    std::string title;
    bool isWin = false;
    std::shared_ptr<Rpg::SceneManager::ReturnedData> returnedData =
        std::make_shared<Rpg::SceneManager::ReturnedData>();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;
    Engine::Task<std::shared_ptr<Rpg::SceneManager::ReturnedData>> OnDataReturned() override;

    // Answers and closes (with the music and fight sounds reset for every answer but 1).
    void Answer(int code);
    void ListenerBtnStat();

    // The combat report of a fight: one row per fighter by team, each bar relative to the largest
    // value of its column over both teams (0 for every row when that is below 1).
    static std::shared_ptr<Rpg::SceneManager::Data> GetDetailCombatReportData(
        const std::vector<Game::Logic::Character*>& fighters, const std::string& title, bool isPlayerWin,
        int64_t totalPlayerCp, int64_t totalEnemyCp);

protected:
    void OnDisable() override;

private:
    Engine::Task<void> AnswerUnshown();
    InventoryItem& TakeCell();
    void ShowRewards(const std::map<std::string, int>& rewards);
    void ShowBossOrTower(const PopupResultData& data);
    void ShowDungeon(const PopupResultDungeonData& data);
};

}  // namespace Brennic::Ui::InGame
