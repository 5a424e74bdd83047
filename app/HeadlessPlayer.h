#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Brennic::Game {
class LoadingScene;
class LoginPanel;
}  // namespace Brennic::Game

namespace Emberlode {

// The player of a headless run: what waits for a tap gets one, through the same gates a finger
// would pass, once it has been up for `tapDelaySeconds` of real time: the start-up message box's
// button, the first-login panel's guest button and the loading screen's continue button. With a
// `collectIntervalSeconds` above 0 it also opens the idle screen's loot box every that many seconds
// of real time and, in the idle-reward popup, collects when loot is shown (and leaves with the later
// button when none is). Every tap is logged with what was shown. A persistent object made before the
// first scene. Main thread only.
class HeadlessPlayer final : public Engine::Component {
public:
    float tapDelaySeconds = 0.5f;
    double collectIntervalSeconds = 0;

    // Adds the start-up hook that makes the player on "[Headless] Player", collecting idle loot every
    // `collectIntervalSeconds` (0: never).
    static void AddStartupHook(Engine::World& world, double collectIntervalSeconds = 0);

protected:
    void Update() override;

private:
    // Taps `target` once `what` has been waiting long enough; `what` names it in the log.
    void TapWhenDue(Engine::GameObject& target, const std::string& what);
    // The idle loot: true while it has something to tap or wait for.
    bool CollectIdleLoot();
    // Logs once per HUD what it shows, when all four parts are up.
    void ReportHud();

    // A screen's component, kept once found for the load of the scene that builds it (it comes and
    // goes with that scene), so that a frame does not search every object for it.
    template <class T>
    struct OnScreen {
        std::optional<int> sceneHandle;
        Engine::Ref<T> component;
    };
    // The component of `lookup` while its scene `sceneName` is loaded and the component's object is
    // active; null otherwise.
    template <class T>
    T* Shown(std::string_view sceneName, OnScreen<T>& lookup);

    OnScreen<Brennic::Game::LoginPanel> loginPanel_;
    OnScreen<Brennic::Game::LoadingScene> loadingScreen_;
    std::string waitingFor_;
    double waitingSince_ = 0;
    double nextCollect_ = -1;
    const void* reportedHud_ = nullptr;
};

}  // namespace Emberlode
