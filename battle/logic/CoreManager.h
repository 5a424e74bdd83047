#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/logic/BattleGrid.h"
#include "battle/logic/Character.h"
#include "battle/logic/ICoreManager.h"
#include "battle/logic/TeamBuffManager.h"
#include "model/battle/BattleDefine.h"
#include "model/battle/CharacterInfo.h"
#include "platform/core/Singleton.h"
#include "platform/math/Vector3.h"

namespace Brennic::Game::View {
class IViewManager;
}

namespace Brennic::Game::Logic {

// The battle director, a component of the battle scene: it owns the fighter table, the grid, the two
// team-buff managers and the player's formation as last spawned, and builds every fight's fighters
// from the documents it was given. `Instance()` is the director of the loaded battle scene.
//
// This part holds the roster: spawning the player's formation, enemy waves and the dungeon boss
// with their in-game ids, slots and cells, removing them, showing them, lining the player team up
// by kind, the respawn of the next idle wave 60 units on, team buffs, readying every fighter and the
// teams' combat power. A spawn first builds every model of its list and only then adds the fighters,
// so a list naming a row or skill the documents lack adds nobody; it throws an exception naming the
// id, and the table stays usable for the next spawn. Main thread only.
class CoreManager final : public Engine::SingletonComponent<CoreManager, Engine::SingletonPolicy::TakeOver,
                                                            Engine::SingletonLifetime::Scene>,
                          public ICoreManager {
public:
    // The places of a formation or an enemy wave.
    static constexpr size_t MaxSlot = 5;

    // What the scene context injects before the director is used: the view and the documents.
    void Setup(View::IViewManager& view, const BattleData& data);

    // --- ICoreManager ---------------------------------------------------------------------------
    Define::BattleState CurrentBattleState() override { return stateBattle; }
    int GetCurrentStageBattle() override;
    std::vector<Character*> GetRandomCharacterByTeamId(Define::IdTeam idTeam, int amount,
                                                       const std::string& characterContainId) override;
    int GetTotalAllianceDeadByTeamId(Define::IdTeam teamId) override;
    CharacterTable& GetCurrentCharacters() override { return currentCharacters; }
    // Nothing outside a dungeon fight, for a fighter that is not a fallen enemy, or at the last level;
    // an id the table lacks is logged and ignored.
    void LevelUpBossDungeon(const std::string& idCharacter) override;
    bool RequestPlaySkill(const std::string& idCharacter, Define::IdTeam teamId) override;
    BattleGrid& GetBattleGrid() override { return battleGrid; }
    std::vector<Character*> GetListCharacterByTeamId(Define::IdTeam idTeam) override;
    void ChangeTargetAllTeamToCharId(Define::IdTeam teamTarget, Character& target) override;
    void ResetTargetAllTeam(Define::IdTeam teamTarget, bool needClearTarget) override;
    int GetTotalCharacterByTeamId(Define::IdTeam idTeam) override;
    bool RequestAutoPlaySkill(const std::string& characterId) override;
    const std::vector<std::string>& GetListTeamBuffIdByTeamId(Define::IdTeam idTeam) override;
    // A subscriber naming a kind outside the kinds of event is logged and left out for that kind.
    void RegisterPassive(std::shared_ptr<IRegisterPassive> iRegister) override;
    void UnRegisterPassive(IRegisterPassive& iRegister) override;
    void ActiveTriggerPassive(const EventTriggerPassiveSkill& eventBase) override;
    int64_t GetCombatPowerByTeamId(Define::IdTeam idTeam) override;
    void ResetDataCurrentCharacters(bool haveResetReport) override;
    const BattleData& GetBattleData() override { return data; }

    // --- Queries outside the interface ----------------------------------------------------------
    // Every boss fighter of the table, dead or alive, in table order.
    std::vector<Character*> GetListBoss();
    // Shows (or hides) the player team's skill panels of the boss-battle screen, by the ids of the
    // player team in table order.
    void ShowPlayerSkillWhenBattleBoss(bool isShow);
    // Empties the passive-trigger registry: no trigger fires any more (the end of a fight is decided,
    // or a new request begins). A dispatch under way goes on over its copy.
    void ClearEventTriggerPassive();
    // The number of registrations of that kind.
    size_t CountTriggerPassive(Define::PassiveSkillType type) const;

    // --- Roster ---------------------------------------------------------------------------------
    // Fills the formation list from hero card ids in formation order ("main00" for the main
    // character, empty ids for empty slots) and adds the player team. The list must be empty (a
    // fresh director, or after RemoveAllCharacter). Places after the fifth, and a hero (or card)
    // named a second time, are logged and left empty.
    void SpawnPlayerCharacter(const std::vector<std::string>& listCharacterCardId);
    // Adds an enemy wave: the entry at index i stands on enemy slot i; empty entries are empty slots.
    // Entries after the fifth are logged and skipped.
    void SpawnEnemyCharacter(const std::vector<std::optional<Model::CharacterInfo>>& listCharacterModelId);
    // Adds the dungeon boss at level 1 on enemy slot 3.
    void SpawnDungeonBossCharacter(const std::string& dungeonBossId);
    // Creates the fighter of `modelChar`, resets it, sets its team tags, puts it on the centre of its
    // slot's cell (marked Using) and adds it to the table. An id already in the table throws
    // std::invalid_argument and adds nothing.
    Character& AddNewCharacter(std::shared_ptr<Model::CharacterModel> modelChar);
    // "Player_<id>" or "Enemy_<id>".
    static std::string GetIdNameForCharacter(Define::IdTeam idTeam, std::string_view characterId);

    // Removes the enemy team from the table and the view (one call with every id, in table order).
    void RemoveAllEnemyFromCurrentCharacter();
    // Empties the table, the formation list and the view; every cell Free and the grid moved to the
    // camera target's position, which becomes the fight's base.
    void RemoveAllCharacter();
    // Shows every fighter of the table in the view, in table order.
    void InitDataView();
    // Lines the player team up in its melee and ranged rows of the grid as it stands, 15 units
    // behind, in table order within each kind, and resets each player fighter.
    void ResetPositionPlayer();
    // The next idle wave: the base 60 units forward, a new wave of the current stage, every fighter
    // reset.
    void RespawnCharacter();
    void UpdateTeamBuff();
    // Readies every fighter for the fight with its team's buffs and sums each team's combat power.
    void InitDataCharacter();

    // --- State ----------------------------------------------------------------------------------
    Define::BattleState StateBattle() const { return stateBattle; }
    // Stores the mode and tells the view.
    void StateBattle(Define::BattleState value);
    const Engine::Vector3& CurrentBattlePosition() const { return currentBattlePosition; }
    void CurrentBattlePosition(const Engine::Vector3& position) { currentBattlePosition = position; }
    // The formation as last spawned, one entry per slot (empty for an empty slot).
    const std::vector<std::optional<Model::CharacterInfo>>& CurrentPlayerFormation() const {
        return currentPlayerFormation;
    }
    Character* FindCharacter(std::string_view idInGame);
    // The tower of the requested tower fight; its request sets it.
    Define::TowerType TowerType() const { return towerType; }
    void TowerType(Define::TowerType value) { towerType = value; }

    TeamBuffManager PlayerTeamBuffManager;
    TeamBuffManager EnemyTeamBuffManager;

private:
    const Server::ConfigAll& Config() const;
    const Server::SkillManager& Skills() const;
    std::shared_ptr<Model::CharacterModel> BuildPlayerModel(const Model::CharacterInfo& info,
                                                            size_t slot) const;
    std::shared_ptr<Model::CharacterModel> BuildEnemyModel(const Model::CharacterInfo& info,
                                                           size_t slot) const;
    // Adds the fighters of models built beforehand, in order.
    void AddAll(std::vector<std::shared_ptr<Model::CharacterModel>> models);
    void MoveBase(const Engine::Vector3& position);

    View::IViewManager* viewManager = nullptr;
    BattleData data;
    CharacterTable currentCharacters;
    int64_t totalPlayerCp = 0;
    int64_t totalEnemyCp = 0;
    Define::BattleState stateBattle = Define::BattleState::IdleLoop;
    Engine::Vector3 currentBattlePosition;
    BattleGrid battleGrid;
    std::vector<std::optional<Model::CharacterInfo>> currentPlayerFormation;
    Define::TowerType towerType = Define::TowerType::All;

    // The passive-trigger registry: the subscribers of each kind of event, in registration order (an
    // empty list stands for a kind without subscribers).
    static constexpr size_t kPassiveKinds =
        static_cast<size_t>(Define::PassiveSkillType::TotalEnemyRemain) + 1;
    std::array<std::vector<std::shared_ptr<IRegisterPassive>>, kPassiveKinds> eventTriggerPassive;
    // The copies dispatches walk, one per level of nesting, kept so that dispatching allocates nothing
    // once they have grown (a deque, so that a nested level never moves an outer one).
    std::deque<std::vector<std::shared_ptr<IRegisterPassive>>> dispatchCopies;
    size_t dispatchDepth = 0;
};

}  // namespace Brennic::Game::Logic
