#pragma once

#include <memory>
#include <string>

#include "framework/scenes/Controller.h"
#include "framework/scenes/Data.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/tween/Easing.h"
#include "platform/tween/Tween.h"

namespace Engine::UI {
class CanvasGroup;
class Text;
}  // namespace Engine::UI

namespace Brennic::Ui::InGame {

// The account level-up popup ("s_popupLevelUpAccount"): the old and the new account level with a
// short slide-in of the level block and the level-up sound. It reports itself ready only once it is
// closed (IsAsyncComplete is false while it is enabled), so an opener that awaits its opening resumes
// after the player has closed it. It closes through the back key (or a button bound to it).
//
// Openers store the new level first (ServerManager.UpdateLevelAccount), then call Show. Opened with
// data of another kind it logs and closes again. The slide-in is built at the first showing and
// replayed from its start afterwards. Main thread only.
class PopupLevelUpAccount final : public Rpg::SceneManager::Controller {
public:
    class LevelUpAccountData : public Rpg::SceneManager::Data {
    public:
        int OldLevel = 0;
    };

    // Opens the popup for a rise from `oldLevel` and completes once it has been closed; without the
    // popup's scene (or a scene manager) it is skipped with a log line.
    static Engine::Task<void> Show(int oldLevel);

    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::Text> txtNewLevel;
    Engine::Ref<Engine::UI::Text> txtOldLevel;
    Engine::Ref<Engine::UI::CanvasGroup> statCanvasGroups;
    float statTimeFx = 0.3f;
    float sequenceDelayStat = 0.1f;
    float speedMultiplier = 1;
    Engine::Ease fxEase = Engine::Ease::OutQuad;

    // --- State ------------------------------------------------------------------------------------
    Engine::Tween statFxSequence;

    std::string SceneName() const override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void ShowAnimPlayerLevel();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Brennic::Ui::InGame
