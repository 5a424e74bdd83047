/*
 * Tracks playback as a clock: Play and PlayOneShot start sounds, and Advance moves the main clip's
 * time forward and counts each one-shot down. One pause flag freezes both kinds. Awake registers
 * the source with the world's MediaSystem.
 */
#include "platform/media/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/media/MediaSystem.h"

namespace Engine {

void AudioSource::Awake() {
    GetWorld().Get<MediaSystem>().Add(*this);
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::SetVolume(float value) {
    volume_ = Mathf::Clamp01(value);
}

void AudioSource::Play() {
    // One-shots already sounding are left running; Stop is what drops them.
    time = 0;
    paused_ = false;
    playing_ = clip != nullptr;
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    time = 0;
    oneShotsLeft_.clear();
}

void AudioSource::Pause() {
    if (playing_ || !oneShotsLeft_.empty())
        paused_ = true;
}

void AudioSource::UnPause() {
    paused_ = false;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float /*volumeScale*/) {
    if (!oneShot)
        return;
    paused_ = false;
    oneShotsLeft_.push_back(oneShot->length);
}

bool AudioSource::isPlaying() const {
    return !paused_ && (playing_ || !oneShotsLeft_.empty());
}

void AudioSource::Advance(float unscaledDeltaTime) {
    if (paused_)
        return;
    const float step = unscaledDeltaTime * std::fabs(pitch);
    if (step <= 0)
        return;
    // One-shots count down before the main clip is checked, so they run out even when no clip is
    // playing.
    for (float& left : oneShotsLeft_)
        left -= step;
    std::erase_if(oneShotsLeft_, [](float left) { return left <= 0; });
    if (!playing_ || !clip)
        return;
    time += step;
    if (time < clip->length)
        return;
    if (loop && clip->length > 0) {
        // The remainder carries the overshoot into the next round: 10.5 seconds in a 10 second
        // clip continues at 0.5.
        time = std::fmod(time, clip->length);
    } else {
        playing_ = false;
        time = 0;
    }
}

}  // namespace Engine
