#pragma once

namespace Brennic::Ui::InGame {

// The sound of leaving a fight: the main music again (unless `keepMusicStopped`) and both teams'
// sound groups off. Nothing without a sound manager.
void ResetFightSound(bool keepMusicStopped = false);

}  // namespace Brennic::Ui::InGame
