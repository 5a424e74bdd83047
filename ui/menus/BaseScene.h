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
}  // namespace UI
}  // namespace Engine

namespace Brennic::Ui::MainMenu {

// The home base tab's screen ("s_base_menu"): the hub of hero growth. Five buttons are gated by a
// feature unlock (summon, star upgrade, blacksmith, totem, hall of fame): an unlocked one opens its
// screen, a locked one is grey with its lock mark and explains in "s_popupInfoUnlock" when it
// opens. The store button passes the daily-reset gate first; the guild button only says it is
// coming. The back key asks whether to quit.
//
// The whole screen's input group is off from the start of an opening until the opened screen (or
// the gate's notice) is up, so a double tap opens one screen; an opening that fails gives the input
// back. The summon and totem dots are read once per loaded screen, the other three at every enable
// and when the screen is on top again. Main thread only.
class BaseScene final : public Rpg::SceneManager::Controller {
public:
    // --- Authored with the scene ------------------------------------------------------------------
    Engine::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::UI::Button> btnGacha;
    Engine::Ref<Engine::UI::Button> btnStarUpgrade;
    Engine::Ref<Engine::UI::Button> btnBlacksmith;
    Engine::Ref<Engine::UI::Button> btnTotem;
    Engine::Ref<Engine::UI::Button> btnShop;
    Engine::Ref<Engine::UI::Button> btnHallOfFame;
    Engine::Ref<Engine::UI::Button> btnGuild;
    Engine::Ref<Engine::GameObject> lockGacha;
    Engine::Ref<Engine::GameObject> lockStarUpgrade;
    Engine::Ref<Engine::GameObject> lockBlacksmith;
    Engine::Ref<Engine::GameObject> lockTotem;
    Engine::Ref<Engine::GameObject> lockHallOfFame;
    Engine::Ref<Engine::GameObject> gachaRedDot;
    Engine::Ref<Engine::GameObject> totemRedDot;
    Engine::Ref<Engine::GameObject> blacksmithRedDot;
    Engine::Ref<Engine::GameObject> starUpgradeRedDot;
    Engine::Ref<Engine::GameObject> wallOfHonorRedDot;

    // --- Controller -------------------------------------------------------------------------------
    std::string SceneName() const override;
    void OnAwake() override;
    void OnActive(std::shared_ptr<Rpg::SceneManager::Data> data) override;
    void OnTopView() override;
    void OnKeyBack() override;

    // The buttons' handlers; the end-of-fight flow also calls the first two.
    void OnTapGacha();
    void OnTapStarUpgrade();
    void OnTapBlackSmith();
    void OnTapTotem();
    void OnTapHallOfFame();
    void OnTapShop();
    void OnTapGuild();

    // Colours and lock marks of the five gated buttons.
    void CheckUnlockFeature();
    void ShowPopupInfoUnlock(const std::string& title, const std::string& content,
                             const std::string& require);
    // Opens a feature screen full screen, without awaiting (see the class comment).
    void OpenScene(const std::string& sceneName);
    Engine::Task<void> ShowQuitPopup();

protected:
    void OnEnable() override;
    void Start() override;

private:
    void ShowDots();
};

}  // namespace Brennic::Ui::MainMenu
