#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "battle/logic/ground/IRegisterPassive.h"
#include "model/skills/BaseTriggerPassiveSkill.h"

namespace Brennic::Game::Logic {
class Character;
}

namespace Brennic::Game::Model {

// The run-time trigger of one passive skill of one fighter: registered with the director's registry
// for the kinds of event it waits for, it tests each event against its definition, counts its stack
// against MaxStack and makes its fighter play the passive (and, for some kinds, take it off again).
// The owning fighter keeps it in its trigger list while it is readied for a fight; the registry's
// dispatch keeps it alive while it handles an event, during which its owner may die and drop it.
// The owner outlives every call. Main thread only.
//
// Each play of the passive is counted as in force until one undo takes it back; an undo with no
// play in force does nothing, so a trigger never takes off effects its passive did not put on.
class LogicTriggerPassiveSkill : public IRegisterPassive {
public:
    // The trigger made for the definition's kind: (definition, owner, the passive's id). A kind
    // outside the kinds of trigger throws std::out_of_range naming it; a definition of another
    // class than its kind's throws std::bad_cast.
    static std::shared_ptr<LogicTriggerPassiveSkill> Create(
        std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger, Logic::Character& character,
        std::string idPassive);

    LogicTriggerPassiveSkill(std::shared_ptr<const BaseTriggerPassiveSkill> baseTrigger,
                             Logic::Character& character, std::string idPassive);

    // Nothing for a dead owner or a failed check; otherwise, below the stack limit (or without one),
    // the stack grows and the passive is played.
    void OnCheckPassive(const EventTriggerPassiveSkill& eventBase) override;
    // ListEventPassiveSkillTypes.
    std::span<const Define::PassiveSkillType> ListEventTrigger() override {
        return ListEventPassiveSkillTypes();
    }

    // Whether the event makes the passive fire; some kinds take the passive off in here.
    virtual bool CheckActivePassive(const EventTriggerPassiveSkill& eventTriggerPassive) = 0;
    // The kinds of event of the trigger's kind, the same for every trigger of it.
    virtual std::span<const Define::PassiveSkillType> ListEventPassiveSkillTypes() = 0;

    // The owner plays the passive (one more play in force).
    virtual void ActivePassiveSkill();
    // The owner takes one play of the passive back; nothing when none is in force.
    virtual void DeActivePassiveSkill();

    int CountStack() const { return countStack; }
    // Plays not yet taken back.
    int PlaysInForce() const { return playsInForce; }
    const std::string& IdPassive() const { return idPassive; }
    Logic::Character& Owner() const { return characterHavePassive; }

protected:
    // The owner's own id and team.
    const std::string& OwnId() const;
    Define::IdTeam OwnTeam() const;
    Define::IdTeam MyTeamId() const;
    Define::IdTeam EnemyTeamId() const;
    // The rule of the fighters a target type names, for an event about fighter `id` of team `team`:
    // Enemies another team, Self the owner, Alliance the owner's team; any other type never.
    bool Concerns(Define::TargetType targetType, const std::string& id, Define::IdTeam team) const;

    // The counts an event of a fight's start or of a death gives the owner: its own team's living
    // fighters and the other team's (a death counted with the dying one still alive). False for any
    // other kind of event.
    struct TeamCounts {
        int own = 0;
        int enemy = 0;
    };
    bool CountsFromEvent(const EventTriggerPassiveSkill& eventBase, TeamCounts& counts) const;

    std::shared_ptr<const BaseTriggerPassiveSkill> baseTriggerPassive;
    Logic::Character& characterHavePassive;
    int countStack = 0;
    std::string idPassive;
    int playsInForce = 0;
};

}  // namespace Brennic::Game::Model
