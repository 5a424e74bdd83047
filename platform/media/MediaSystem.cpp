/*
 * Registers media components with the frame system, each through a callback that casts the
 * component back to its own type before advancing it.
 */
#include "platform/media/MediaSystem.h"

#include "platform/core/Time.h"
#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"

namespace Engine {

void MediaSystem::Add(AudioSource& source) {
    FrameSystem::Add(source, [](Component& component, const Time& time) {
        // Audio gets only the unscaled delta, so its progress ignores the time scale.
        static_cast<AudioSource&>(component).Advance(time.unscaledDeltaTime);
    });
}

void MediaSystem::Add(ParticleSystem& particles) {
    FrameSystem::Add(particles, [](Component& component, const Time& time) {
        static_cast<ParticleSystem&>(component).Advance(time.deltaTime, time.unscaledDeltaTime);
    });
}

}  // namespace Engine
