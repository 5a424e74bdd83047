#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "battle/logic/BattleData.h"
#include "model/battle/BattleDefine.h"
#include "platform/math/SlotMap.h"

namespace Brennic::Game::Logic {

class BattleGrid;
class Character;

// The fighter table: in-game id to fighter, walked in the game's table order (adding order, a freed
// place reused by the next fighter added).
using CharacterTable = Engine::SlotMap<std::string, std::unique_ptr<Character>>;

// The battle director as the fighters, the view and the in-battle HUD reach it. The battle scene
// binds its one implementation, the director. Main thread only.
class ICoreManager {
public:
    virtual ~ICoreManager() = default;

    virtual Define::BattleState CurrentBattleState() = 0;
    // The fighter table itself, not a copy.
    virtual CharacterTable& GetCurrentCharacters() = 0;
    // Revives the fallen dungeon boss one level higher.
    virtual void LevelUpBossDungeon(const std::string& idCharacter) = 0;
    virtual BattleGrid& GetBattleGrid() = 0;
    // The sum of the team's combat power, as last prepared for a fight; any other team than Player and
    // Enemy throws std::out_of_range naming "idTeam".
    virtual int64_t GetCombatPowerByTeamId(Define::IdTeam idTeam) = 0;
    // Every fighter reset, in table order.
    virtual void ResetDataCurrentCharacters(bool haveResetReport) = 0;
    // The documents the fight is built from.
    virtual const BattleData& GetBattleData() = 0;
};

}  // namespace Brennic::Game::Logic
