/*
 * Lends out audio sources that are not playing and adds a copy of the template when all are busy.
 * Source and owner id share an index in two lists, so both must grow together. Take writes the
 * owner id, and StopPlaying uses it to find that owner's sound again.
 */
#include "framework/sound/AudioSourcePool.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace Brennic::External::SoundManager {

namespace {
uint64_t OwnerId(const Engine::GameObject* owner) {
    return owner ? owner->GetInstanceID() : 0;
}
}  // namespace

Engine::AudioSource* AudioSourcePool::AddCopy() {
    const Engine::AudioSource* original = templateSource.Get();
    if (!original)
        return nullptr;
    Engine::GameObject& object = Engine::GameObject::Create(original->name(), &transform());
    auto& copy = object.AddComponent<Engine::AudioSource>();
    copy.clip = original->clip;
    copy.pitch = original->pitch;
    copy.loop = original->loop;
    copy.mute = original->mute;
    copy.playOnAwake = original->playOnAwake;
    copy.outputAudioMixerGroup = original->outputAudioMixerGroup;
    copy.SetVolume(original->volume());
    listAudioSource.emplace_back(copy);
    // The new entry has to be the last one, because Take writes its owner through back().
    listPlayer.push_back(0);
    return &copy;
}

void AudioSourcePool::StartPool() {
    if (!listAudioSource.empty() || !templateSource)
        return;
    listAudioSource.push_back(templateSource);
    listPlayer.push_back(0);
    // The template counts as one of the 16, so 15 copies are made. Without a template AddCopy adds
    // nothing, and the check above keeps this loop from running forever.
    while (listAudioSource.size() < InitialSize)
        AddCopy();
}

Engine::AudioSource* AudioSourcePool::Take(const Engine::GameObject* owner) {
    for (size_t i = 0; i < listAudioSource.size(); ++i) {
        Engine::AudioSource* source = listAudioSource[i].Get();
        if (source && !source->isPlaying()) {
            listPlayer[i] = OwnerId(owner);
            return source;
        }
    }
    Engine::AudioSource* made = AddCopy();
    if (made)
        listPlayer.back() = OwnerId(owner);
    return made;
}

void AudioSourcePool::StopPlaying(const Engine::GameObject* owner,
                                  const std::function<bool(const Engine::AudioClip&)>& matches) {
    const uint64_t id = OwnerId(owner);
    for (size_t i = 0; i < listAudioSource.size(); ++i) {
        Engine::AudioSource* source = listAudioSource[i].Get();
        // An owner id stays after its sound has ended, hence the test for isPlaying.
        if (!source || listPlayer[i] != id || !source->isPlaying() || !source->clip ||
            !matches(*source->clip))
            continue;
        source->Stop();
        return;
    }
}

}  // namespace Brennic::External::SoundManager
