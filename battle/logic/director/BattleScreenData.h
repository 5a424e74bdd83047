#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "framework/scenes/Data.h"
#include "model/battle/BattleDefine.h"

namespace Brennic::Game::Logic {

class Character;

// The answers of the result popup (its ReturnedData::Result once the player has chosen).
namespace ResultAnswer {
// Tap to continue: back to the idle fight (boss) or the screens (dungeon, tower).
inline constexpr int Continue = 0;
// The next-stage (or next-floor) button after a win, the retry button after a loss.
inline constexpr int FightAgain = 1;
// The suggestion buttons of a loss: the formation tab, the summon screen, the star-upgrade screen.
inline constexpr int Formation = 2;
inline constexpr int Summon = 3;
inline constexpr int StarUpgrade = 4;
}  // namespace ResultAnswer

// What the result popup shows after a boss or tower fight (PopupResultBattleBoss.PopupResultData).
// The fighters are the director's and stay valid while the popup is open: the director removes no
// fighter until the popup has answered.
class PopupResultData : public Rpg::SceneManager::Data {
public:
    bool IsPlayerWin = false;
    // Item id -> amount gained; empty after a loss.
    std::map<std::string, int> DictReward;
    std::vector<Character*> ListAllCharacter;
    std::string Title;
    // The stage to fight next (boss fights); 0 after a tower fight.
    int NextStage = 0;
    // The fight-again button is offered after a win.
    bool HaveNextStage = false;
    int64_t TotalPlayerCp = 0;
    int64_t TotalEnemyCp = 0;
};

// What the result popup shows after a dungeon fight (PopupResultBattleBoss.PopupResultDungeonData):
// no fight-again and no suggestion buttons, so its answer is Continue.
class PopupResultDungeonData : public Rpg::SceneManager::Data {
public:
    std::vector<Character*> ListAllCharacter;
    std::string Title;
    std::map<std::string, int> DictReward;
    int64_t DamageDeal = 0;
    int64_t TargetDamage = 0;
    int64_t TotalPlayerCp = 0;
    int64_t TotalEnemyCp = 0;
};

// How the pre-battle lobby is opened for another fight (SceneLobbyBattle.LobbyBattleData).
class LobbyBattleData : public Rpg::SceneManager::Data {
public:
    Define::BattleState StateBattle = Define::BattleState::BossLoop;
    // The area-stage id as decimal text (BossLoop), or the tower type's name ("Human", Tower).
    std::string IdStage;
    // The lobby loads the next area's environment first.
    bool IsNeedLoadMap = false;
    // The boss-battle screen is still open beneath the lobby, which does not open it again.
    bool IsRetry = false;
};

}  // namespace Brennic::Game::Logic
