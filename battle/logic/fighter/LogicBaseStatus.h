#pragma once

#include <functional>
#include <memory>
#include <string>

#include "model/skills/BaseStatus.h"

namespace Brennic::Game::Logic {
class Character;
}

namespace Brennic::Game::Model {

// A status as a fighter holds it during a fight: its definition from the skill document, the fighter
// holding it and its countdown. The status store owns it (shared, so that a routine or a caller in
// the middle of one of its operations can keep it alive while the store lets it go); the holder
// outlives it. The subclasses add what a status does at its start, at a period and at its end, and
// the operations the damage code calls on shields, protections, links and undead statuses.
class LogicBaseStatus : public std::enable_shared_from_this<LogicBaseStatus> {
public:
    LogicBaseStatus(std::shared_ptr<const Model::BaseStatus> definition, Logic::Character* holder)
        : BaseStatus(std::move(definition)), CharacterTakeStatus(holder) {}
    virtual ~LogicBaseStatus() = default;
    LogicBaseStatus(const LogicBaseStatus&) = delete;
    LogicBaseStatus& operator=(const LogicBaseStatus&) = delete;

    const std::string& IdStatus() const { return BaseStatus->IdStatus; }
    Define::SkillStatusType StatusType() const { return BaseStatus->StatusType; }
    Define::StatusBehaviorType StatusBehavior() const { return BaseStatus->StatusBehavior; }

    // Starts the countdown from 0, with the status's own RemoveStatus to run at its end. The status
    // store calls it right after storing a status whose Duration is above 0.
    virtual void StartCountdown();
    // One tick of the status store: nothing unless the countdown runs; otherwise CountdownTime grows
    // by the frame's scaled time, OnUpdateStatus runs, then OnCompleteStatus once CountdownTime has
    // reached the Duration.
    virtual void UpdateStatus();
    // Ends the status: the countdown stops and the holder takes it out of its store and tells the view
    // (nothing more when the store no longer holds it). The status may be released by its store
    // during this call; the call keeps it alive until it returns.
    virtual void RemoveStatus();
    // `gone` leaves the fighter table: a status that refers to it (as caster, partner or protector)
    // lets it go.
    virtual void ForgetCharacter(const Logic::Character& gone) { (void)gone; }

    // What the status store and the damage code ask of the statuses of some kinds; a status of any
    // other kind answers as if it were not there.
    // A mark: one more mark, which may detonate it (and end the holder) within the call; true. Any
    // other status: false, nothing done.
    virtual bool UpdateStackable() { return false; }
    // A mark: the marks it holds; any other status: 0.
    virtual int CountMark() const { return 0; }
    // A protection: whether a living protector stands behind it; any other status: false.
    virtual bool HasLivingProtector() const { return false; }
    // A protection: the protector takes over its share of a hit of `damage` by `attacker`; returns
    // what is left for the fighter hit. Any other status: the whole hit.
    virtual int ShareDamage(Logic::Character& attacker, int damage) {
        (void)attacker;
        return damage;
    }
    // A damage link: the partner takes its share of a hit of `damage` by `attacker`; returns the
    // holder's share. Any other status: the whole hit.
    virtual int ShareDamageForSupCharacter(Logic::Character& attacker, int damage) {
        (void)attacker;
        return damage;
    }
    // A shield: soaks up what it can of a hit of `damage`; returns what gets through. Any other
    // status: the whole hit.
    virtual int AbsorbDamage(int damage) { return damage; }
    // An undead status: spends itself on the holder at its last hit point. Any other status: nothing.
    virtual void ActiveStatus() {}

    // Never null.
    std::shared_ptr<const Model::BaseStatus> BaseStatus;
    bool IsStartCountdown = false;
    // Seconds of scaled game time since the countdown started.
    float CountdownTime = 0;
    Logic::Character* CharacterTakeStatus = nullptr;
    // Run when the countdown reaches the definition's Duration.
    std::function<void()> OnCompleteStatus;
    // Run every tick while the countdown runs.
    std::function<void()> OnUpdateStatus;

protected:
    // Whether the holder's store holds this very status (not one that replaced it).
    bool IsHeldByHolder() const;
};

}  // namespace Brennic::Game::Model
