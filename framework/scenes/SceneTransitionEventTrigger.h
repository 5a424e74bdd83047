#pragma once

#include <string_view>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Engine::UI {
class Image;
}

namespace Brennic::Rpg::SceneManager {

class SceneTransition;

// Sits on the transition's animated image: colours it black with the alpha the fade clips drive,
// every frame after the clips have advanced, and relays the clips' end events to the transition.
class SceneTransitionEventTrigger final : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    // Driven by the fade clips.
    float Alpha = 0;
    Engine::Ref<SceneTransition> target;
    Engine::Ref<Engine::UI::Image> image;

    void OnFadedIn();
    void OnFadedOut();

    // The clips' events "OnFadedIn" and "OnFadedOut".
    void OnAnimationEvent(std::string_view functionName) override;

protected:
    void LateUpdate() override;
};

}  // namespace Brennic::Rpg::SceneManager
