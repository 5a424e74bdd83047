/*
 * Resets the sound after a fight in two independent steps: the flag decides between silence and
 * the main music, while both team groups are switched off in either case.
 */
#include "ui/battle/FightSound.h"

#include "framework/sound/SoundManager.h"

namespace Brennic::Ui::InGame {

void ResetFightSound(bool keepMusicStopped) {
    using External::SoundManager::SoundManager;
    SoundManager* sound = SoundManager::Instance();
    if (!sound)
        return;
    if (keepMusicStopped)
        sound->StopBgm();
    else
        sound->SetBgm(SoundManager::BgmId::Main);
    sound->SetFxMixerState(SoundManager::MixerGroupId::EnemyTeam, SoundManager::MixerGroupState::Off);
    sound->SetFxMixerState(SoundManager::MixerGroupId::MyTeam, SoundManager::MixerGroupState::Off);
}

}  // namespace Brennic::Ui::InGame
