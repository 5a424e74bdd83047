#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine::UI {
class Button;
class CanvasGroup;
class Text;
}  // namespace Engine::UI

namespace Brennic::Game {

// The loading screen ("s_loading"), between the start screen and the game and between the idle
// game and the world map. By the pending loading kind it logs in (a fresh start or an account
// switch: login, server clock, realtime login, local settings, store billing) or releases the
// world map (the way back from it), then builds the game: the status effects' pools, the scene
// manager, the intro cinematic and the main-character creation for a new player, the HUD overlay,
// the main game scene and its battle director; last it fades out and unloads itself. On the way to
// the world map it loads the world map instead.
//
// Each road runs inside one guard: a failure is logged and shown under the loading art with a
// tap-to-continue button, after which the road runs again from its first step, without a limit.
// Every step of the road into the game is idempotent: a rerun finds the scene manager, the HUD and
// the main game scene it already made and makes none of them twice. Main thread only; a road ends
// quietly when the screen goes away.
class LoadingScene final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    // The whole screen: faded and hidden here.
    Engine::Ref<Engine::UI::CanvasGroup> mainCanvasGroup;
    Engine::Ref<Engine::UI::Text> errorMsgText;
    Engine::Ref<Engine::UI::Button> continueButton;

    // --- State ------------------------------------------------------------------------------------
    // 0 no failure shown; 1 a failure waits for the tap; 2 the player has tapped.
    int errorShowState = 0;

    // Start the two roads; nobody awaits them. While a road runs, another is refused with a log line.
    void LoadToIdleGame();
    void LoadToWorldMap();
    // Shows `errorText` with the continue button; completes once the player has tapped.
    Engine::Task<void> ShowError(std::string errorText);
    // The continue button's handler.
    void OnTouchToContinue();

protected:
    void Awake() override;
    void Start() override;

private:
    // Starts `road` (RetryUntilDone), unless one runs already; `name` names it in the log lines.
    void Run(const char* name, Engine::Task<void> (LoadingScene::*road)());
    // Shows the failure and waits for the tap; then the road runs again.
    Engine::Task<bool> ShowFailure(std::string failure);
    Engine::Task<void> IdleGameRoad();
    Engine::Task<void> WorldMapRoad();
    // The new player's intro: the cinematic, then the main-character creation, with this screen
    // hidden meanwhile.
    Engine::Task<void> PlayIntro();
    void SetShown(bool shown);

    bool running_ = false;
};

}  // namespace Brennic::Game
