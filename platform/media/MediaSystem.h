#pragma once

#include "platform/core/FrameSystem.h"

namespace Engine {

class AudioSource;
class ParticleSystem;

// Advances the world's audio sources and particle systems in the animation step of the frame loop
// (FrameStep::Animation), in the order they woke; only those enabled on active objects.
class MediaSystem final : public FrameSystem {
public:
    explicit MediaSystem(World& world) : FrameSystem(world, FrameStep::Animation) {}

    // Called by AudioSource and ParticleSystem when they wake; destroyed ones drop out by themselves.
    void Add(AudioSource& source);
    void Add(ParticleSystem& particles);
};

}  // namespace Engine
