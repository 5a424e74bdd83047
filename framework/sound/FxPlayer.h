#pragma once

#include <array>

#include "platform/media/AudioMixer.h"

namespace Brennic::External::SoundManager {

// The gates and routing of sound effects: four mixer groups, each with an on/off gate. The Fx gate
// is the master switch of every effect; Hud gates interface sounds, MyTeam and EnemyTeam the sounds
// of the two teams. A closing gate does not stop what already plays.
class FxPlayer {
public:
    enum class MixerGroupId { Fx = 0, Hud = 1, MyTeam = 2, EnemyTeam = 3 };
    enum class MixerGroupState { On = 0, Off = 1 };
    static constexpr size_t GroupCount = 4;

    // The output groups by MixerGroupId (content).
    std::array<Engine::AudioMixerGroupPtr, GroupCount> listMixerGroup;
    std::array<MixerGroupState, GroupCount> listMixerGroupState{MixerGroupState::Off, MixerGroupState::Off,
                                                                MixerGroupState::Off, MixerGroupState::Off};

    // Every gate Off, then Hud On, then Fx as given; the team gates stay Off until a fight opens them.
    void Start(bool fxOn);
    void SetState(MixerGroupId id, MixerGroupState state);
    bool IsOn(MixerGroupId id) const;
    const Engine::AudioMixerGroupPtr& Group(MixerGroupId id) const;
};

}  // namespace Brennic::External::SoundManager
