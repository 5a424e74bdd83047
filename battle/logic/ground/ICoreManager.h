#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/logic/ground/BattleData.h"
#include "model/battle/BattleDefine.h"
#include "platform/math/SlotMap.h"

class EventTriggerPassiveSkill;
class IRegisterPassive;

namespace Brennic::Game::Model {
struct BaseStatus;
struct BaseTriggerPassiveSkill;
class LogicBaseStatus;
}  // namespace Brennic::Game::Model

namespace Brennic::Game::Logic {

class BattleGrid;
class Character;

// The fighter table: in-game id to fighter, walked in the game's table order (adding order, a freed
// place reused by the next fighter added).
using CharacterTable = Engine::SlotMap<std::string, std::unique_ptr<Character>>;

// The battle director as the fighters, the view and the in-battle HUD reach it: queries on the
// fighter table, skill requests and the passive-trigger registry. The battle scene binds its one
// implementation, the director. A living fighter is one whose state is not Die. Main thread only.
class ICoreManager {
public:
    virtual ~ICoreManager() = default;

    // The kind of fight under way. Not virtual: every fighter reads it at every tick.
    Define::BattleState CurrentBattleState() const { return stateBattle; }
    // The area-stage being fought (idle and boss fights), the player's floors of the tower being
    // fought, or 0 (dungeon).
    virtual int GetCurrentStageBattle() = 0;
    // Into `out` (emptied first): up to `amount` living, targetable fighters of `idTeam` other than
    // `characterContainId`, drawn at random by the rule helpers' generator; non-targetable ones only
    // to fill up. Empty when there is none. A caller that leases `out` (Engine::ScratchVector) makes
    // no allocation.
    virtual void CollectRandomCharacterByTeamId(Define::IdTeam idTeam, int amount,
                                                const std::string& characterContainId,
                                                std::vector<Character*>& out) = 0;
    // Dead fighters of the team (by their model's team).
    virtual int GetTotalAllianceDeadByTeamId(Define::IdTeam teamId) = 0;
    // The fighter table itself, not a copy.
    virtual CharacterTable& GetCurrentCharacters() = 0;
    // Revives the fallen dungeon boss one level higher.
    virtual void LevelUpBossDungeon(const std::string& idCharacter) = 0;
    // Asks the fighter to play its active skill at its next tick; false when it is playing it, dead,
    // barred from skills or cooling down, or unknown (logged). The team is not used.
    virtual bool RequestPlaySkill(const std::string& idCharacter, Define::IdTeam teamId) = 0;
    virtual BattleGrid& GetBattleGrid() = 0;
    // A new list of the living fighters of the team (by their team tag), in table order.
    virtual std::vector<Character*> GetListCharacterByTeamId(Define::IdTeam idTeam) = 0;
    // The same into `out` (emptied first): a caller that leases its list (Engine::ScratchVector)
    // makes none, as a blow must not.
    virtual void CollectCharactersByTeamId(Define::IdTeam idTeam, std::vector<Character*>& out) = 0;
    // Every living fighter of `teamTarget` turns on `target`.
    virtual void ChangeTargetAllTeamToCharId(Define::IdTeam teamTarget, Character& target) = 0;
    // Every living fighter of `teamTarget` returns to None, its target cleared when `needClearTarget`.
    virtual void ResetTargetAllTeam(Define::IdTeam teamTarget, bool needClearTarget) = 0;
    // Living fighters of the team (by their model's team).
    virtual int GetTotalCharacterByTeamId(Define::IdTeam idTeam) = 0;
    // Inverts the fighter's auto-skill switch, stores it as its formation slot's switch in the local
    // settings and saves them; returns the new value (false, logged, for an unknown fighter).
    virtual bool RequestAutoPlaySkill(const std::string& characterId) = 0;
    // The live list of the team's team-buff ids; any other team than Player and Enemy throws
    // std::out_of_range naming "idTeam".
    virtual const std::vector<std::string>& GetListTeamBuffIdByTeamId(Define::IdTeam idTeam) = 0;

    // The passive-trigger registry. A subscriber is registered once per kind it names, in order,
    // without a check for repeats; unregistering removes its first registration of each kind. An
    // event reaches, at once and in registration order, the subscribers of its kind as they stood
    // when it was raised: the dispatch walks a copy, which keeps them alive, so a subscriber may
    // register, unregister or raise further events (dispatched inside this one) meanwhile.
    virtual void RegisterPassive(std::shared_ptr<IRegisterPassive> iRegister) = 0;
    virtual void UnRegisterPassive(IRegisterPassive& iRegister) = 0;
    virtual void ActiveTriggerPassive(const EventTriggerPassiveSkill& eventBase) = 0;

    // The sum of the team's combat power, as last prepared for a fight; any other team than Player and
    // Enemy throws std::out_of_range naming "idTeam".
    virtual int64_t GetCombatPowerByTeamId(Define::IdTeam idTeam) = 0;
    // Every fighter reset, in table order.
    virtual void ResetDataCurrentCharacters(bool haveResetReport) = 0;
    // The documents the fight is built from.
    virtual const BattleData& GetBattleData() = 0;

    // The run-time status of `status` cast by `caster` on `characterTake` (Model::CreateLogicStatus).
    virtual std::shared_ptr<Model::LogicBaseStatus> CreateLogicStatus(
        const std::shared_ptr<const Model::BaseStatus>& status, Character& caster,
        Character& characterTake) = 0;
    // The trigger of the passive `idPassive` of `owner` (Model::LogicTriggerPassiveSkill::Create, whose
    // errors it throws).
    virtual std::shared_ptr<IRegisterPassive> CreatePassiveTrigger(
        std::shared_ptr<const Model::BaseTriggerPassiveSkill> baseTrigger, Character& owner,
        std::string idPassive) = 0;

protected:
    // The director's battle state, which it alone sets.
    Define::BattleState stateBattle = Define::BattleState::IdleLoop;
};

}  // namespace Brennic::Game::Logic
