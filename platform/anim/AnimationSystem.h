#pragma once

#include "platform/core/FrameSystem.h"

namespace Engine {

class Animation;
class Animator;

// Advances the world's animators and clip players in the animation step of the frame loop
// (FrameStep::Animation), in the order they woke; only those enabled on active objects.
class AnimationSystem final : public FrameSystem {
public:
    explicit AnimationSystem(World& world) : FrameSystem(world, FrameStep::Animation) {}

    // Called by Animator and Animation when they wake; destroyed ones drop out by themselves.
    void Add(Animator& animator);
    void Add(Animation& player);
};

}  // namespace Engine
