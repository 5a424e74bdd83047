#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/view/ISceneBossBattle.h"
#include "framework/scenes/Controller.h"
#include "model/battle/BattleDefine.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/core/Template.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
class Transform;
namespace UI {
class Button;
class Canvas;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::InGame {

class PlayerViewInfo;

// The boss-battle screen "s_battleBoss" over boss, dungeon and tower fights: the stage or floor
// label, each side's combat power and team buffs (with buttons to the team-buff popup), the battle
// countdown, the double-speed toggle, the pause button and six pooled hero cards that the player
// fighter views take when they are spawned; a card lent out is named "Using" for the life of the
// screen, a free one "Free". It lifts one card above a black overlay during a skill cinematic. The
// battle view reaches it through its Seat (the view's interface) on the same object. The screen
// object lives between fights. Main thread only.
class SceneBossBattle final : public Rpg::SceneManager::Controller {
public:
    // The battle view's handle on the screen, on the screen's root.
    class Seat final : public Game::View::ISceneBossBattle {
    public:
        Engine::Ref<SceneBossBattle> screen;
        void ActiveGroupButton(bool isActive) override;
        void InitData(const std::vector<std::string>& listBuffIdEnemy,
                      const std::vector<std::string>& listBuffIdPlayer, Game::Define::BattleState battleState,
                      int64_t playerCp, int64_t enemyCp, int info) override;
        Game::View::IPlayerViewInfo* InitPlayerView() override;
        void StartCinematicSkill(const std::string& playerId) override;
        void EndCinematicSkill(const std::string& playerId) override;
    };

    static constexpr int CardCount = 6;

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnPause;
    Engine::Ref<Engine::UI::Button> btnX2;
    Engine::Ref<Engine::UI::Button> btnUserInfo;
    Engine::Ref<Engine::UI::Button> btnEnemyInfo;
    Engine::Ref<Engine::UI::Text> txtBtnX2;
    Engine::Ref<Engine::UI::Text> txtTimer;
    std::vector<Engine::Ref<Engine::UI::Image>> playerBuffImages;
    std::vector<Engine::Ref<Engine::UI::Image>> enemyBuffImages;
    Engine::SpritePtr blueBuffSprite;
    Engine::SpritePtr redBuffSprite;
    Engine::Ref<Engine::UI::Text> txtPlayerCp;
    Engine::Ref<Engine::UI::Text> txtEnemyCp;
    Engine::Ref<Engine::UI::Text> txtInfoStage;
    Engine::Ref<Engine::Transform> parentPlayerView;
    Engine::TemplatePtr playerViewTemplate;
    Engine::Ref<Engine::GameObject> groupButton;
    Engine::Ref<Engine::GameObject> topBar;
    Engine::Ref<Engine::UI::Image> imgBlack;
    Engine::Ref<Engine::UI::Canvas> mainCanvas;

    // --- State ------------------------------------------------------------------------------------
    std::vector<Engine::Ref<PlayerViewInfo>> listPlayerView;
    double currentTimeInSeconds = 0;
    bool isStartCountdown = false;
    Game::Define::BattleState stateBattle = Game::Define::BattleState::IdleLoop;
    std::vector<std::string> listPlayerBuffId;
    std::vector<std::string> listEnemyBuffId;
    bool isWaitingTutorialSkill = false;

    // The live screen, or null.
    static SceneBossBattle* Instance();

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;
    void OnKeyBack() override;

    void InitData(const std::vector<std::string>& listBuffIdEnemy,
                  const std::vector<std::string>& listBuffIdPlayer, Game::Define::BattleState battleState,
                  int64_t playerCp, int64_t enemyCp, int info);
    void ActiveGroupButton(bool isActive);
    PlayerViewInfo* InitPlayerView();
    void StartCinematicSkill(const std::string& playerId);
    void EndCinematicSkill(const std::string& playerId);
    PlayerViewInfo* GetParentPlayerViewByPlayerId(const std::string& playerId) const;
    void StartCountBattleTime();

    void ListenerClickBtnSpeed();
    void ListenerClickBtnPause();
    void ListenerClickBtnEnemyInfo();
    void ListenerClickBtnUserInfo();

protected:
    void Update() override;

private:
    Engine::Task<void> TeamBuffFlow(bool isEnemy);
    void ShowTimer();
    void PutContentBack(PlayerViewInfo& card);

    Engine::Subscription tutorialSubscription;
    // Scaled time not yet taken by a fixed step.
    double fixedAccumulator = 0;
};

}  // namespace Brennic::Ui::InGame
