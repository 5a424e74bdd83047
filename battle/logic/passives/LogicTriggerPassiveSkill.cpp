/*
 * Builds the trigger that fits a definition and runs the steps common to all kinds. Create picks
 * the class; afterwards OnCheckPassive takes each event through the owner's state, the subclass's
 * CheckActivePassive and the stack limit, and ends in ActivePassiveSkill. Two counters are kept
 * apart: countStack measures plays against MaxStack, while playsInForce says how many plays can
 * still be undone. The remaining methods give the subclasses the owner's ids and team, and turn an
 * event's team sizes into the owner's point of view.
 */
#include "battle/logic/passives/LogicTriggerPassiveSkill.h"

#include <stdexcept>

#include "battle/logic/fighter/Character.h"
#include "battle/logic/ground/EventTriggerPassiveSkill.h"
#include "battle/logic/passives/LogicTriggerDefence.h"
#include "battle/logic/passives/LogicTriggerFight.h"
#include "battle/logic/passives/LogicTriggerOffence.h"

namespace Brennic::Game::Model {

namespace {

using Define::PassiveSkillType;

// Returns the new object as a base pointer, so every case in Create has the same result type and
// differs by class name alone.
template <class Trigger>
std::shared_ptr<LogicTriggerPassiveSkill> Make(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                               Logic::Character& character, std::string idPassive) {
    return std::make_shared<Trigger>(std::move(baseTrigger), character, std::move(idPassive));
}

}  // namespace

std::shared_ptr<LogicTriggerPassiveSkill> LogicTriggerPassiveSkill::Create(
    std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
    std::string idPassive) {
    // Tested before the switch reads through the pointer, and while idPassive still holds its text
    // for the message.
    if (!baseTrigger)
        throw std::invalid_argument("the passive \"" + idPassive + "\" has no trigger");
    auto id = std::move(idPassive);
    // The kind is read before a case moves baseTrigger away, so the move cannot disturb the
    // choice.
    switch (baseTrigger->PassiveType) {
        case PassiveSkillType::StartBattle:
            return Make<LogicTriggerStartBattle>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::ActiveSkill:
            return Make<LogicTriggerActiveSkill>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::KillEnemy:
            return Make<LogicTriggerKillEnemy>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::BeCc:
            return Make<LogicTriggerBeCc>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::BelowHp:
            return Make<LogicTriggerBelowHp>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::Attack:
            return Make<LogicTriggerAttack>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::BeHit:
            return Make<LogicTriggerBeHit>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::CharacterDie:
            return Make<LogicTriggerCharacterDie>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::ReceiveBuff:
            return Make<LogicTriggerReceiveBuff>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::ReceiveDamage:
            return Make<LogicTriggerReceiveDamage>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::UnderNegativeStatus:
            return Make<LogicTriggerUnderNegativeStatus>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::ActiveSkillWithoutKill:
            return Make<LogicTriggerActiveSkillWithoutKill>(std::move(baseTrigger), character, std::move(id));
        // The kind selects the class, not the event it hears: this one registers for Attack, and
        // FirstDeath below registers for CharacterDie.
        case PassiveSkillType::AttackCritical:
            return Make<LogicTriggerAttackCritical>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::FirstDeath:
            return Make<LogicTriggerFirstDeath>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::CombatTime:
            return Make<LogicTriggerCombatTime>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::AttackEnemyBelowHp:
            return Make<LogicTriggerAttackEnemyBelowHp>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::LostHp:
            return Make<LogicTriggerLostHp>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::AttackEnemyNegativeStatus:
            return Make<LogicTriggerAttackEnemyNegativeStatus>(std::move(baseTrigger), character,
                                                               std::move(id));
        case PassiveSkillType::CompareTotalMember:
            return Make<LogicTriggerCompareTotalMember>(std::move(baseTrigger), character, std::move(id));
        case PassiveSkillType::TotalEnemyRemain:
            return Make<LogicTriggerTotalEnemyRemain>(std::move(baseTrigger), character, std::move(id));
    }
    // Reached only when no case matched, so neither baseTrigger nor id has been moved from and
    // both can go into the message. The kind is printed as a number because it has no name here.
    throw std::out_of_range("the passive \"" + id + "\" has a trigger of the unknown kind " +
                            std::to_string(static_cast<int>(baseTrigger->PassiveType)));
}

LogicTriggerPassiveSkill::LogicTriggerPassiveSkill(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                                                   Logic::Character& character, std::string idPassive)
    : baseTriggerPassive(std::move(baseTrigger)),
      characterHavePassive(character),
      idPassive(std::move(idPassive)) {
    // Tests the member, since the parameter is empty after the move. The base constructor runs
    // before a subclass initialises its trigger reference, so the dereference there never meets a
    // null pointer.
    if (!baseTriggerPassive)
        throw std::invalid_argument("a passive trigger needs its definition");
}

void LogicTriggerPassiveSkill::OnCheckPassive(const EventTriggerPassiveSkill& eventBase) {
    // Leaving before the check means that events arriving after the owner's death neither advance
    // a subclass's counters nor take a play back.
    if (characterHavePassive.IsDied())
        return;
    // Runs even when the stack is full, because checks also count events and undo plays; testing
    // MaxStack first would stop both.
    if (!CheckActivePassive(eventBase))
        return;
    const int maxStack = baseTriggerPassive->MaxStack;
    // With MaxStack 2, the first two successful checks play and the third stops here until a
    // subclass lowers countStack. A MaxStack of 0 or less sets no limit.
    if (maxStack > 0 && countStack >= maxStack)
        return;
    // Without a limit the stack is not counted, so CountStack does not tell how often such a
    // passive played; PlaysInForce still follows its plays.
    if (maxStack > 0)
        ++countStack;
    ActivePassiveSkill();
}

void LogicTriggerPassiveSkill::ActivePassiveSkill() {
    // Counted before the call, so anything that PlayPassiveSkill sets off already sees this play
    // as in force.
    ++playsInForce;
    characterHavePassive.PlayPassiveSkill(idPassive);
}

// Takes back one play per call: after three plays, one call leaves two in force. countStack is
// untouched, so a subclass that wants the stack freed must lower it itself.
void LogicTriggerPassiveSkill::DeActivePassiveSkill() {
    if (playsInForce <= 0)
        return;
    // Lowered before the removal, so a nested call during RemovePassiveSkill cannot undo the same
    // play twice.
    --playsInForce;
    characterHavePassive.RemovePassiveSkill(idPassive);
}

const std::string& LogicTriggerPassiveSkill::OwnId() const {
    return characterHavePassive.Model.IdInGame;
}

// Reads the team from the fighter's model, whereas MyTeamId reads it from the team object the
// fighter belongs to. The comparisons in Concerns use this one, CountsFromEvent the other.
Define::IdTeam LogicTriggerPassiveSkill::OwnTeam() const {
    return characterHavePassive.Model.TeamId;
}

Define::IdTeam LogicTriggerPassiveSkill::MyTeamId() const {
    return characterHavePassive.MyTeam.TeamId;
}

Define::IdTeam LogicTriggerPassiveSkill::EnemyTeamId() const {
    return characterHavePassive.EnemyTeam.TeamId;
}

// Only Self looks at the id, and only the other two look at the team. Enemies means any team but
// the owner's, so it needs no knowledge of which team that is.
bool LogicTriggerPassiveSkill::Concerns(Define::TargetType targetType, const std::string& id,
                                        Define::IdTeam team) const {
    switch (targetType) {
        case Define::TargetType::Enemies:
            return team != OwnTeam();
        case Define::TargetType::Self:
            return id == OwnId();
        case Define::TargetType::Alliance:
            return team == OwnTeam();
        default:
            return false;
    }
}

bool LogicTriggerPassiveSkill::CountsFromEvent(const EventTriggerPassiveSkill& eventBase,
                                               TeamCounts& counts) const {
    // Everything below is judged from the owner's team, so the same event gives opposing fighters
    // swapped counts.
    const Define::IdTeam mine = MyTeamId();
    // The kind is compared before each cast, so an event of a third kind reaches the final return
    // instead of throwing.
    if (eventBase.PassiveType == PassiveSkillType::StartBattle) {
        const auto& start = dynamic_cast<const EventStartBattle&>(eventBase);
        // The start event names its totals by side. With 5 for the player and 4 for the enemy, an
        // owner on the player's team gets own 5 and enemy 4, and an owner on any other team gets
        // own 4 and enemy 5.
        const bool player = mine == Define::IdTeam::Player;
        counts.own = player ? start.TotalTeamPlayer : start.TotalTeamEnemy;
        counts.enemy = player ? start.TotalTeamEnemy : start.TotalTeamPlayer;
        return true;
    }
    if (eventBase.PassiveType == PassiveSkillType::CharacterDie) {
        const auto& death = dynamic_cast<const EventCharacterDie&>(eventBase);
        // The death event names its totals from the dying fighter's side, so they are swapped when
        // that fighter is not ours: TotalAllianceTeam 3 and TotalEnemyTeam 5 then become own 5 and
        // enemy 3.
        const bool ours = death.IdTeam == mine;
        counts.own = ours ? death.TotalAllianceTeam : death.TotalEnemyTeam;
        counts.enemy = ours ? death.TotalEnemyTeam : death.TotalAllianceTeam;
        return true;
    }
    // The counts keep the values the caller passed in, so they may be used only after a true.
    return false;
}

}  // namespace Brennic::Game::Model
