#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/scenes/Controller.h"
#include "model/battle/BattleDefine.h"
#include "platform/core/Task.h"

namespace Engine::UI {
class Button;
class Image;
}  // namespace Engine::UI

namespace Brennic::Ui::InGame {

// The pause popup "s_pause" of boss, dungeon and tower fights: the game stands still (gameplay time
// factor 0) while it is shown and takes the saved speed again when it goes, whatever closed it. It
// offers continue, regroup (the fight is cancelled and the lobby opens over the battle screen; not
// in a dungeon) and escape (the battle screen closes and the fight is left). After an escape the
// idle fight runs at normal speed, as after every other end of a fight. Opened with anything but a
// PopupPauseData it is not shown and leaves the speed alone. Main thread only.
class PopupPause final : public Rpg::SceneManager::Controller {
public:
    class PopupPauseData : public Rpg::SceneManager::Data {
    public:
        Game::Define::BattleState StateBattle = Game::Define::BattleState::IdleLoop;
    };

    // --- Authored ---------------------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnEscape;
    Engine::Ref<Engine::UI::Button> btnContinue;
    Engine::Ref<Engine::UI::Button> btnRegroup;
    std::vector<Engine::Ref<Engine::UI::Image>> listRaceIcon;

    // --- State ------------------------------------------------------------------------------------
    std::shared_ptr<PopupPauseData> popupData;

    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnHidden() override;

    void ListenerBtnContinue();
    void ListenerBtnRetry();
    void ListenerBtnEscape();
    // The regroup's flow; exposed so that tests can await it.
    Engine::Task<void> Regroup();

private:
    Engine::Task<void> CloseUnshown();
};

}  // namespace Brennic::Ui::InGame
