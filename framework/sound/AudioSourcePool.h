#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/media/AudioSource.h"

namespace Engine {
class GameObject;
}

namespace Brennic::External::SoundManager {

// Reusable audio sources for interface and combat sounds. The template source (content) is the
// pool's first source; the others are copies of its settings on children of the pool. A source is
// free while it is not playing; each remembers the object that last took it (its owner, or none).
class AudioSourcePool final : public Engine::Component {
public:
    static constexpr size_t InitialSize = 16;

    Engine::Ref<Engine::AudioSource> templateSource;
    std::vector<Engine::Ref<Engine::AudioSource>> listAudioSource;
    // Parallel to listAudioSource: the owner's instance id, 0 for none.
    std::vector<uint64_t> listPlayer;

    // The template source and copies of it up to InitialSize, all without owner; only the first call
    // does anything.
    void StartPool();
    // The first source, in list order, that is not playing, now `owner`'s (none allowed); a new copy
    // of the template when every source plays (the pool grows without bound). Null without a template.
    Engine::AudioSource* Take(const Engine::GameObject* owner);
    // Stops the first source of `owner` (none matches none) that plays a clip `matches` accepts.
    void StopPlaying(const Engine::GameObject* owner,
                     const std::function<bool(const Engine::AudioClip&)>& matches);

private:
    Engine::AudioSource* AddCopy();
};

}  // namespace Brennic::External::SoundManager
