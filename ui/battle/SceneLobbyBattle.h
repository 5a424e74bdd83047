#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/logic/director/BattleScreenData.h"
#include "framework/scenes/Controller.h"
#include "model/battle/BattleDefine.h"
#include "platform/core/Task.h"
#include "platform/media/Sprite.h"
#include "server/rules/Utilities.h"

namespace Engine::UI {
class Button;
class Image;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui::InGame {

class CharacterCardViewItem;
class FormationEditor;

// The pre-battle lobby "s_lobbyBattle" of boss, dungeon and tower fights: the player's formation for
// that kind of fight in the formation editor, the enemy team with its combat power and team buffs, a
// title, and the battle and back buttons. Both buttons first save a changed formation; the battle
// button then asks the battle director for the fight and opens the boss-battle screen, the back
// button closes the lobby (and, after a regroup, the fight beneath it). Each opening rebuilds the
// screen from its LobbyBattleData and the player document; an opening the documents cannot serve
// (no such stage, dungeon boss or tower floor) is refused with a notice and the lobby closes again.
// A button flow runs at a time; taps meanwhile are ignored. Main thread only.
class SceneLobbyBattle final : public Rpg::SceneManager::Controller {
public:
    using LobbyBattleData = Game::Logic::LobbyBattleData;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<FormationEditor> editor;
    std::vector<Engine::Ref<CharacterCardViewItem>> listEnemyItems;
    Engine::Ref<Engine::UI::Text> txtEnemyCp;
    std::vector<Engine::Ref<Engine::UI::Image>> enemyBuffImages;
    Engine::SpritePtr blueBuffSprite;
    Engine::SpritePtr redBuffSprite;
    Engine::Ref<Engine::UI::Button> btnShowBuffEnemy;
    Engine::Ref<Engine::UI::Text> txtTitle;
    Engine::Ref<Engine::UI::Button> btnBattle;
    Engine::Ref<Engine::UI::Button> btnBack;

    // --- State ------------------------------------------------------------------------------------
    Game::Define::BattleState stateBattle = Game::Define::BattleState::BossLoop;
    Game::Define::TowerType towerType = Game::Define::TowerType::All;
    std::string bossDungeonId;
    bool isNeedLoadMap = false;
    bool isRetry = false;
    std::vector<std::string> listEnemyBuffId;
    // The screen was set up for a fight; false after a refused opening.
    bool isReady = false;
    // The formation shown is a copy of the campaign's, for a dungeon boss or tower the player has
    // no formation for yet; it is saved under that boss or tower when a fight starts from it.
    std::optional<std::vector<std::string>> copiedFormation;
    bool isFlowRunning = false;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    void ListenerBtnBattle();
    void ListenerBtnBack();
    void ListenerBtnShowTeamBuff(Game::Define::IdTeam idTeam);
    void ShowEnemyFormation(const Rpg::Utils::ListCharacterInfo& list);
    // Locks the race filter of a race tower to its race.
    void SetViewToggle();

    // The flows the buttons start; exposed so that tests can await them.
    Engine::Task<void> BattleFlow();
    Engine::Task<void> BackFlow();

private:
    // The fight's set-up from the data; false (with the reason logged) when the documents lack it.
    bool SetUp(const LobbyBattleData& data, std::string& refusal);
    Engine::Task<bool> SaveFormation(bool isStartingFight);
    Engine::Task<void> Refuse(std::string message);
    void RegisterTutorialHooks();
};

}  // namespace Brennic::Ui::InGame
