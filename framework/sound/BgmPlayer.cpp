/*
 * Changes the music with one coroutine at a time on the host. Requests for a clip or for silence
 * go through StartChange, which first ends the change under way; currentState then tells the new
 * coroutine whether to fade out, take over a half-done fade or begin from silence. Start must come
 * first, since no change begins without a host.
 */
#include "framework/sound/BgmPlayer.h"

#include "platform/core/Component.h"
#include "platform/media/AudioTweens.h"

namespace Brennic::External::SoundManager {

void BgmPlayer::Start(Engine::Component& host, bool isOn) {
    host_ = Engine::Ref<Engine::Component>(host);
    if (Engine::AudioSource* source = audioSource.Get()) {
        source->outputAudioMixerGroup = mixerGroup;
        source->SetVolume(0);
    }
    // Set before SetStatus, which may start a change at once if the source already holds a clip.
    currentState = BgmState::None;
    SetStatus(isOn);
}

void BgmPlayer::SetBgm(BgmId id) {
    if (id == BgmId::None)
        return;
    const auto index = static_cast<size_t>(id);
    StartChange(index < listBgmClip.size() ? listBgmClip[index] : nullptr);
}

void BgmPlayer::Stop() {
    StartChange(nullptr);
}

void BgmPlayer::ForceStop() {
    EndChange();
    if (Engine::AudioSource* source = audioSource.Get())
        source->Stop();
    currentState = BgmState::None;
}

void BgmPlayer::SetStatus(bool isOn) {
    IsOn = isOn;
    if (!isOn) {
        // The clip stays on the source, so switching on again can bring it back.
        ForceStop();
        return;
    }
    if (Engine::AudioSource* source = audioSource.Get(); source && source->clip)
        StartChange(source->clip);
}

void BgmPlayer::EndChange() {
    if (Engine::Component* host = host_.Get(); host && change_)
        host->StopCoroutine(change_);
    change_ = {};
    // The volume tween is separate from the coroutine and has to be ended as well, or it would
    // work against the next fade.
    fade_.Kill();
}

void BgmPlayer::StartChange(Engine::AudioClipPtr clip) {
    Engine::Component* host = host_.Get();
    if (!host)
        return;
    EndChange();
    change_ = host->StartCoroutine(ChangeClip(std::move(clip)));
}

// The clip is taken by value because the coroutine needs it after its waits, when a caller's
// reference could be gone.
Engine::Routine BgmPlayer::ChangeClip(Engine::AudioClipPtr clip) {
    if (!audioSource)
        co_return;
    if (currentState == BgmState::FadeIn || currentState == BgmState::Normal) {
        // Set before the wait, so that a change which interrupts this one finds FadeOut.
        currentState = BgmState::FadeOut;
        fade_ = Engine::Tweens::Volume(*audioSource, 0, timeFadeOut).SetUpdate(true);
        co_yield Engine::WaitForSecondsRealtime{timeFadeOut};
        if (!audioSource)
            co_return;
        audioSource->Stop();
    } else if (currentState == BgmState::FadeOut) {
        // A change that was fading out was ended by this one, which goes on from where it left off;
        // nothing else will stop what still sounds.
        audioSource->clip = clip;
        if (!clip)
            audioSource->Stop();
    }
    if (!clip) {
        currentState = BgmState::None;
        co_return;
    }
    currentState = BgmState::FadeIn;
    audioSource->clip = clip;
    audioSource->Play();
    fade_ = Engine::Tweens::Volume(*audioSource, 1, timeFadeIn).SetUpdate(true);
    co_yield Engine::WaitForSecondsRealtime{timeFadeIn};
    currentState = BgmState::Normal;
}

}  // namespace Brennic::External::SoundManager
