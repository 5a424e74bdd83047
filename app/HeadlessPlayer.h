#pragma once

#include <string>

#include "platform/core/Component.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Emberlode {

// The player of a headless run: what waits for a tap gets one, through the same gates a finger
// would pass, once it has been up for `tapDelaySeconds` of real time: the start-up message box's
// button, the first-login panel's guest button and the loading screen's continue button. Every tap
// is logged with what was shown. A persistent object made before the first scene. Main thread only.
class HeadlessPlayer final : public Engine::Component {
public:
    float tapDelaySeconds = 0.5f;

    // Adds the start-up hook that makes the player on "[Headless] Player".
    static void AddStartupHook(Engine::World& world);

protected:
    void Update() override;

private:
    // Taps `target` once `what` has been waiting long enough; `what` names it in the log.
    void TapWhenDue(Engine::GameObject& target, const std::string& what);

    std::string waitingFor_;
    double waitingSince_ = 0;
};

}  // namespace Emberlode
