#pragma once

#include <string>

#include "framework/scenes/Controller.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

class TutorialManager;

namespace Engine {
class Animator;
class GameObject;
namespace UI {
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::MainMenu {

// The battle tab's screen ("s_idle_menu"), under the HUD while the idle fight runs behind it: the
// current area and stage, and a loot box that grows with the time the loot has been gathering, over
// four buttons (the loot box opens the idle-reward popup, fast rewards, the rewarded ad, the world
// map). The back key asks whether to quit.
//
// The box's clock is the reward time: the seconds the pending loot has been gathering, capped at the
// VIP row's longest idle time, so the box grows with what the popup would give. Its level is set
// from it when the screen is enabled and after a claim, and climbs one level per frame by it, on
// unscaled time (double battle speed does not hurry it); it stops gathering at the cap. The shown
// idle time (`currentIdleTimeInSeconds`) counts on uncapped. Levels are the indexes of the loot
// thresholds (ConfigManager), 0 below the second one.
//
// The buttons are blocked while a popup is being opened, so a double tap opens one popup. Main
// thread only.
class IdleScene final : public Rpg::SceneManager::Controller {
public:
    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::Button> btnIdleLoot;
    // The box's animation; its triggers are "Box_0" to "Box_3".
    Engine::Ref<Engine::Animator> idleLootAnimator;
    Engine::Ref<Engine::UI::Button> btnGodSpeed;
    Engine::Ref<Engine::UI::Button> btnAds;
    Engine::Ref<Engine::UI::Button> btnWorldMap;
    Engine::Ref<Engine::UI::Text> txtCurrentArea;
    Engine::Ref<Engine::UI::Text> txtCurrentStage;
    Engine::Ref<Engine::UI::Text> txtMaxStage;
    Engine::Ref<Engine::GameObject> fastRewardRedDot;
    Engine::Ref<Engine::UI::CanvasGroup> inputGroup;

    // --- State ------------------------------------------------------------------------------------
    double currentIdleTimeInSeconds = 0;
    // The reward time the box follows.
    double currentRewardTimeInSeconds = 0;
    // The VIP cap of the last reset, seconds.
    double maxIdleTimeInSeconds = 0;
    // 0 to 3.
    int indexIdleButton = 0;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    // The box from the player document: the idle and reward times (capped), the level, its trigger.
    // Without a document, or without the player's VIP row (logged), the times are 0.
    void ResetIdleLoot();
    // Opens the idle-reward popup with the buttons blocked; resets the box when the loot was claimed
    // (result 1).
    Engine::Task<void> CollectLootTask();
    // Opens a popup with the buttons blocked; the fast-rewards popup passes the daily-reset gate
    // first. A popup that is not built yet is logged.
    void PopupScene(const std::string& sceneName);
    // The quit confirmation; result 1 asks the device to quit.
    Engine::Task<void> ShowQuitPopup();

    void OnTapIdleLoot();
    void OnTapGodSpeed();
    void OnTapAd();
    void OnTapWorldMap();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Task<void> PopupSceneFlow(std::string sceneName);
    void SetButtonsInteractable(bool interactable);
    void FireBoxTrigger();

    Engine::Ref<TutorialManager> tutorialOwner_;
    Engine::ListenerId tutorialPartListener_{};
};

}  // namespace Brennic::Ui::MainMenu
