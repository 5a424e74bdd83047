/*
 * Paints the fade image black with the animated Alpha after each frame's animation, and passes the
 * clips' end events, matched by name, to the transition; other names are ignored, as is an end
 * event without a target.
 */
#include "framework/scenes/SceneTransitionEventTrigger.h"

#include "framework/scenes/SceneTransition.h"
#include "platform/ui/Image.h"

namespace Brennic::Rpg::SceneManager {

void SceneTransitionEventTrigger::OnFadedIn() {
    if (SceneTransition* transition = target.Get())
        transition->OnFadedIn();
}

void SceneTransitionEventTrigger::OnFadedOut() {
    if (SceneTransition* transition = target.Get())
        transition->OnFadedOut();
}

void SceneTransitionEventTrigger::OnAnimationEvent(std::string_view functionName) {
    if (functionName == "OnFadedIn")
        OnFadedIn();
    else if (functionName == "OnFadedOut")
        OnFadedOut();
}

void SceneTransitionEventTrigger::LateUpdate() {
    if (Engine::UI::Image* drawn = image.Get())
        drawn->color = Engine::Color(0, 0, 0, Alpha);
}

}  // namespace Brennic::Rpg::SceneManager
