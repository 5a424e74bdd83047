#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "platform/tween/Tween.h"

namespace Engine {
class Component;
}

namespace Brennic::External::SoundManager {

// The background music: one source, changed with a fade out of what plays and a fade in of the new
// clip. Each change is a frame routine on the host component (the sound manager), timed on real
// time so that the game's speed and pauses do not stretch it. The latest request always wins: a new
// change, a forced stop or switching the music off ends the change under way, which then touches
// nothing any more.
class BgmPlayer {
public:
    enum class BgmId {
        None = 0,
        Main = 1,
        Battle = 2,
        Shop = 3,
        Start = 4,
        CinematicIntro = 5,
        CustomizeCharacter = 6
    };
    enum class BgmState { None = 0, FadeIn = 1, FadeOut = 2, Normal = 3 };

    Engine::AudioMixerGroupPtr mixerGroup;
    Engine::Ref<Engine::AudioSource> audioSource;
    float timeFadeIn = 0.5f;
    float timeFadeOut = 0.5f;
    // Clips by BgmId (content); index 0 is never played.
    std::vector<Engine::AudioClipPtr> listBgmClip;
    BgmState currentState = BgmState::None;
    bool IsOn = true;

    // Routes the source to the group, at volume 0, state None, then SetStatus(isOn).
    void Start(Engine::Component& host, bool isOn);
    // For None nothing; otherwise a change to the id's clip (a missing clip: to silence).
    void SetBgm(BgmId id);
    // A change to silence: fade out, then stop.
    void Stop();
    // Stops the music at once; state None.
    void ForceStop();
    // Off: ForceStop. On: a change to the clip the source still holds, if any.
    void SetStatus(bool isOn);

private:
    void StartChange(Engine::AudioClipPtr clip);
    void EndChange();
    Engine::Routine ChangeClip(Engine::AudioClipPtr clip);

    Engine::Ref<Engine::Component> host_;
    Engine::RoutineHandle change_;
    Engine::Tween fade_;
};

}  // namespace Brennic::External::SoundManager
