#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Engine {
class RectTransform;
namespace UI {
class Text;
}
}  // namespace Engine

namespace Brennic::Game {

class LoginPanel;

// The start screen ("s_start"): shows the build version, the last logged-in user and a loading
// bar, and runs the start-up sequence: the portal document and its status gate, the bundles, the
// configuration, skill and text documents, the realtime connection, the shared tables made from
// the downloads, the first-login panel on a device that has never logged in; then it sets the
// loading kind to StartGame and opens the loading screen ("s_loading").
//
// The sequence runs inside one guard: any failure is logged, shown in the start-up message box
// ("Error", its message, "Ok") and after the tap the sequence runs again from its first step,
// without a limit. The bar climbs one point per frame towards its target whatever the sequence
// does. Main thread only; the sequence ends quietly when the screen goes away.
class StartScene final : public Engine::Component {
public:
    // --- Authored ---------------------------------------------------------------------------------
    // The bar's fill; only its width changes, from loadingBarMinValue at 0 % to loadingBarMaxValue
    // at 100 %.
    Engine::Ref<Engine::RectTransform> loadingImage;
    Engine::Ref<Engine::UI::Text> loadingText;
    float loadingBarMinValue = 0;
    float loadingBarMaxValue = 600;
    Engine::Ref<Engine::UI::Text> versionText;
    Engine::Ref<Engine::UI::Text> lastLoginIdText;
    Engine::Ref<LoginPanel> loginPanel;

    // --- State ------------------------------------------------------------------------------------
    // What the bar shows (0 to 100) and what it climbs towards.
    int viewPercentLoad = 0;
    int percentLoad = 0;
    // 0 while the status line belongs to the sequence, 1 once "Loading {0}%" has taken over.
    int loadingState = 0;

    // Starts the sequence; returns at once. While one runs, a second is refused with a log line.
    void InitData();
    // Redraws the bar and advances it by one point towards percentLoad.
    void UpdateLoadingBar();
    // The bundle download's report: "Download {count}/{total}" and the target percentage; nothing
    // for a total below 1. A count beyond the total counts as the total.
    void OnDownloadProgress(int count, int total);
    // Completes when the first login has been chosen, or at once when it was chosen before.
    Engine::Task<void> CheckLogin();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // Shows the failure in the start-up message box and waits for the tap; false when there is no
    // box, which ends the sequence.
    Engine::Task<bool> ShowFailure(std::string failure);
    // Steps 1 to 10, once; throws what failed.
    Engine::Task<void> Sequence();

    bool running_ = false;
};

}  // namespace Brennic::Game
