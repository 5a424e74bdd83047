#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {

class Component;

// Advances the world's animators and clip players in the animation step of the frame loop
// (FrameStep::Animation), in the order they woke; only those enabled on active objects.
class AnimationSystem final : public WorldService {
public:
    explicit AnimationSystem(World& world) : world_(world) {}

    // Called by Animator and Animation when they wake; destroyed ones drop out by themselves.
    void Add(Component& animated);

    void OnFrameStep(FrameStep step) override;

private:
    World& world_;
    std::vector<Ref<Component>> animated_;
};

}  // namespace Engine
