#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {

class Component;

// Advances the world's audio sources and particle systems in the animation step of the frame loop
// (FrameStep::Animation), in the order they woke; only those enabled on active objects.
class MediaSystem final : public WorldService {
public:
    explicit MediaSystem(World& world) : world_(world) {}

    // Called by AudioSource and ParticleSystem when they wake; destroyed ones drop out by themselves.
    void Add(Component& component);

    void OnFrameStep(FrameStep step) override;

private:
    World& world_;
    std::vector<Ref<Component>> components_;
};

}  // namespace Engine
