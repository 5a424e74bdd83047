#include "platform/anim/AnimationSystem.h"

#include <algorithm>

#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"

namespace Engine {

void AnimationSystem::Add(Component& animated) {
    animated_.emplace_back(&animated);
}

void AnimationSystem::OnFrameStep(FrameStep step) {
    if (step != FrameStep::Animation)
        return;
    const Time& time = world_.time();
    // Those that wake during the step join from the next frame.
    const size_t count = animated_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = animated_[i].Get();
        if (!component || !component->isActiveAndEnabled())
            continue;
        if (auto* animator = dynamic_cast<Animator*>(component)) {
            animator->Advance(animator->updateMode == AnimatorUpdateMode::UnscaledTime
                                  ? time.unscaledDeltaTime
                                  : time.deltaTime);
        } else if (auto* player = dynamic_cast<Animation*>(component)) {
            player->Advance(time.deltaTime);
        }
    }
    std::erase_if(animated_, [](const Ref<Component>& ref) { return !ref; });
}

}  // namespace Engine
