#pragma once

#include <string>

#include "framework/scenes/Controller.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine {
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::MainMenu {

// The modes tab's screen ("s_mode_menu"): the daily dungeon, the towers, the bounty board and the
// arena, which has no screen yet. Each entry is gated by a feature unlock read when the screen is
// enabled: a locked entry shows its lock panel and ignores taps; the requirement texts are set
// whether locked or not. Every opening passes the daily-reset gate, with the screen's input group
// off until the opened screen (or the gate's notice) is up, so a double tap opens one screen. The
// back key asks whether to quit. Main thread only.
class ModeScene final : public Rpg::SceneManager::Controller {
public:
    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> btnTower;
    Engine::Ref<Engine::UI::Button> btnDungeon;
    Engine::Ref<Engine::UI::Button> btnBounty;
    // Each label's parent is its lock panel.
    Engine::Ref<Engine::UI::Text> txtLockDungeon;
    Engine::Ref<Engine::UI::Text> txtLockTower;
    Engine::Ref<Engine::UI::Text> txtLockBounty;
    Engine::Ref<Engine::UI::Text> txtLockArena;
    Engine::Ref<Engine::GameObject> dungeonRedDot;
    Engine::Ref<Engine::GameObject> bountyRedDot;

    // --- State: recomputed at every enable --------------------------------------------------------
    bool isUnlockDungeon = false;
    bool isUnlockTower = false;
    bool isUnlockBounty = false;
    bool isUnlockArena = false;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnKeyBack() override;

    void OnDungeonClicked();
    void OnBountyClicked();
    void OnTowerClicked();
    void CheckTutorials();
    // Opens a mode's screen full screen, without awaiting (see the class comment).
    void OpenScene(const std::string& sceneName);
    Engine::Task<void> ShowQuitPopup();

protected:
    void OnEnable() override;
};

}  // namespace Brennic::Ui::MainMenu
