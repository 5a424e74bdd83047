#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioMixer.h"

namespace Engine {

// Plays sound, as state: which clip, where it stands, how loud, through which mixer group. Playback
// follows unscaled time (the game's time scale does not slow sound) times `pitch`, advanced in the
// animation step of the frame loop; a clip that does not loop stops at its end. Deactivating the
// object stops it; with `playOnAwake` enabling it plays the clip from the start.
class AudioSource final : public Component {
public:
    AudioClipPtr clip;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;
    AudioMixerGroupPtr outputAudioMixerGroup;

    float volume() const { return volume_; }
    // Clamped to [0, 1].
    void SetVolume(float value);

    // Plays the clip from its start (nothing without a clip).
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `oneShot` once over whatever plays, without changing `clip`.
    void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);

    // The main clip or a one-shot is sounding (pausing keeps neither sounding).
    bool isPlaying() const;
    // Seconds into the main clip.
    float time = 0;

    void Advance(float unscaledDeltaTime);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float volume_ = 1;
    bool playing_ = false;
    bool paused_ = false;
    std::vector<float> oneShotsLeft_;  // seconds each one-shot still sounds
};

// Hears the sound of the scene on its object; only one should be enabled at a time.
class AudioListener final : public Component {};

}  // namespace Engine
