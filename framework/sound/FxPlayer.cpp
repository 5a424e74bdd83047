/*
 * Keeps an on/off state and an output group for each MixerGroupId, using the id's number as index;
 * an id outside the four reads as off and has no group.
 */
#include "framework/sound/FxPlayer.h"

namespace Brennic::External::SoundManager {

void FxPlayer::Start(bool fxOn) {
    listMixerGroupState.fill(MixerGroupState::Off);
    SetState(MixerGroupId::Hud, MixerGroupState::On);
    SetState(MixerGroupId::Fx, fxOn ? MixerGroupState::On : MixerGroupState::Off);
}

void FxPlayer::SetState(MixerGroupId id, MixerGroupState state) {
    const auto index = static_cast<size_t>(id);
    if (index < GroupCount)
        listMixerGroupState[index] = state;
}

bool FxPlayer::IsOn(MixerGroupId id) const {
    const auto index = static_cast<size_t>(id);
    // Looks at this gate alone; SoundManager::Play tests Fx as well.
    return index < GroupCount && listMixerGroupState[index] == MixerGroupState::On;
}

const Engine::AudioMixerGroupPtr& FxPlayer::Group(MixerGroupId id) const {
    // Static, so the returned reference stays valid.
    static const Engine::AudioMixerGroupPtr none;
    const auto index = static_cast<size_t>(id);
    return index < GroupCount ? listMixerGroup[index] : none;
}

}  // namespace Brennic::External::SoundManager
