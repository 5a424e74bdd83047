#pragma once

#include <map>
#include <memory>
#include <vector>

#include "battle/logic/BattleGrid.h"
#include "battle/logic/CharacterComponentStatus.h"
#include "battle/logic/CharacterModel.h"
#include "battle/logic/CharacterReport.h"
#include "battle/logic/CharacterStat.h"
#include "battle/logic/CharacterStatus.h"
#include "battle/logic/Team.h"
#include "model/skills/SkillModel.h"
#include "platform/core/Routine.h"
#include "platform/math/Vector3.h"

namespace Brennic::Game::View {
class IViewManager;
}

namespace Brennic::Game::Logic {

class ICoreManager;

// One fighter of a fight: its hero description, stats, statuses, behaviour counters, report, team
// tags, the cell it holds and its state. The director's fighter table owns it; it holds the other
// fighters it aims at only as plain pointers, valid while they are in the table. Main thread only.
//
// This class holds the fighter's data, its reset and its readying for a fight; the per-frame state
// machine, targeting, attacks, damage, skills and statuses act on the same data.
class Character {
public:
    enum class CharacterState {
        None = 0,
        MoveToTarget = 1,
        WaitSkillComplete = 2,
        Die = 3,
        WaitAttackCooldown = 4,
        WaitActiveAttack = 5,
        WaitAttackComplete = 6,
    };

    // `model` must not be null; the view and the director outlive the fighter.
    Character(std::shared_ptr<Game::Model::CharacterModel> model, View::IViewManager& viewManager,
              ICoreManager& coreManager);
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Back to the start of a fight: no target, no timers, state None, no statuses or counters, the
    // stats rebuilt from the model (the dungeon boss's by its level in a dungeon fight), the skill
    // cooldown full, the report cleared when `haveResetReport`, no skill requests, no walk, no
    // power-ups, no passive triggers. The held cell, the skill time and the hit points are kept.
    void ResetData(bool haveResetReport);
    // Readies the fighter for the next fight: the bonuses (a team's buffs, may be empty) and, for the
    // player team, the main character's equipment bonuses folded into the base stats, full hit
    // points, the auto-skill switch; in a dungeon fight the boss tells the view its hit points.
    void InitData(const std::vector<Game::Model::BonusStat>& listBonusStat, bool isAutoPlaySkill);
    // The fighter stands at `position` at once, in the model and as the point it walks to.
    void ForcePosition(const Engine::Vector3& position);
    // False exactly while the fighter plays its active skill.
    bool ReadyToNextStage() const { return currentState != CharacterState::WaitSkillComplete; }

    // The model shared with the view.
    const std::shared_ptr<Game::Model::CharacterModel>& SharedModel() const { return model_; }
    Logic::CharacterStat& CharacterStat() { return characterStat_; }
    const Logic::CharacterStat& CharacterStat() const { return characterStat_; }
    Logic::CharacterStatus& CharacterStatus() { return characterStatus_; }
    const Logic::CharacterStatus& CharacterStatus() const { return characterStatus_; }
    Logic::CharacterComponentStatus& CharacterComponentStatus() { return componentStatus_; }
    const Logic::CharacterComponentStatus& CharacterComponentStatus() const { return componentStatus_; }
    Logic::CharacterReport& CharacterReport() { return report_; }
    const Logic::CharacterReport& CharacterReport() const { return report_; }
    std::vector<Game::Model::GroupInstanceAction>& ListPowerUp() { return listPowerUp_; }

    CharacterState CurrentState() const { return currentState; }
    bool IsDied() const { return currentState == CharacterState::Die; }
    float CurrentCooldownSkill() const { return currentCooldownSkill; }
    void CurrentCooldownSkill(float value) { currentCooldownSkill = value; }
    bool IsAutoPlaySkill() const { return isAutoPlaySkill; }
    Character* LastAttacker() const { return lastAttacker; }

private:
    std::shared_ptr<Game::Model::CharacterModel> model_;

public:
    // The hero description given to the constructor; Model.Position is the fighter's logical
    // position, Model.IdInGame its id in the fight. (Inside this class the namespace is written
    // Game::Model, since this member hides it.)
    Game::Model::CharacterModel& Model;
    Team MyTeam;
    Team EnemyTeam;
    // The cell the fighter holds (Using): the one it stands on, or while walking the one it walks
    // into. Null before the fighter is placed.
    BattleGrid::Cell* CurrentCell = nullptr;
    // The point the fighter walks to: the centre of CurrentCell when a step is planned.
    Engine::Vector3 currentMyPos;

protected:
    View::IViewManager& viewManager;
    ICoreManager& coreManager;

    std::vector<BattleGrid::Cell*> listCellMove;
    Character* currentTarget = nullptr;
    Character* lastAttacker = nullptr;
    float attackTime = 0;
    float attackDealDamageTime = 0;
    float delayAttack = 0;
    float skillTime = 0;
    bool isStartCooldownSkill = false;
    float currentCooldownSkill = 0;
    bool isAutoPlaySkill = false;
    std::map<int, std::vector<Character*>> dictCharacterBeActiveSkill;
    std::map<int, std::vector<Character*>> dictCharacterBePassiveSkill;
    BattleGrid* battleGrid = nullptr;
    CharacterState currentState = CharacterState::None;
    // The running routines of the active skill, on the logic's routine host.
    std::vector<Engine::RoutineHandle> listCorountineSkill;
    bool isRequestPlaySkill = false;

private:
    Logic::CharacterStat characterStat_;
    Logic::CharacterStatus characterStatus_;
    Logic::CharacterComponentStatus componentStatus_;
    Logic::CharacterReport report_;
    std::vector<Game::Model::GroupInstanceAction> listPowerUp_;
};

}  // namespace Brennic::Game::Logic
