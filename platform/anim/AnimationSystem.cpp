/*
 * Registers animators and clip players with the frame system, each with a callback that casts the
 * component back to its own type and advances it. An animator picks scaled or unscaled time on
 * every step; a clip player takes scaled time.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "platform/core/Time.h"

namespace Engine {

void AnimationSystem::Add(Animator& animator) {
    FrameSystem::Add(animator, [](Component& component, const Time& time) {
        auto& stepped = static_cast<Animator&>(component);
        stepped.Advance(stepped.updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                               : time.deltaTime);
    });
}

void AnimationSystem::Add(Animation& player) {
    FrameSystem::Add(player, [](Component& component, const Time& time) {
        static_cast<Animation&>(component).Advance(time.deltaTime);
    });
}

}  // namespace Engine
