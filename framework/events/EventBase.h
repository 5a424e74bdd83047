#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "framework/events/EventEnum.h"

// Base of every payload on the event bus; each payload sets its own `Id` on construction.
class EventBase {
public:
    virtual ~EventBase() = default;

    EventEnum Id{};

protected:
    EventBase() = default;
    explicit EventBase(EventEnum id) : Id(id) {}
    EventBase(const EventBase&) = default;
    EventBase& operator=(const EventBase&) = default;
};

// An item count of the player document changed.
class EventItemChange : public EventBase {
public:
    EventItemChange() : EventBase(EventEnum::ItemsChange) {}
    EventItemChange(std::string idItems, int64_t totalValue, int64_t valueChanged)
        : EventBase(EventEnum::ItemsChange),
          IdItems(std::move(idItems)),
          TotalValue(totalValue),
          ValueChanged(valueChanged) {}

    std::string IdItems;       // the item id, such as "CUR1"
    int64_t TotalValue = 0;    // the count after the change
    int64_t ValueChanged = 0;  // new count minus old count
};

// The account level or experience changed.
class EventLvlChange : public EventBase {
public:
    EventLvlChange() : EventBase(EventEnum::LevelChange) {}
    EventLvlChange(int32_t newLvl, int32_t currentExp)
        : EventBase(EventEnum::LevelChange), NewLvl(newLvl), CurrentExp(currentExp) {}

    int32_t NewLvl = 0;
    int32_t CurrentExp = 0;
};

// The player's combat power changed.
class EventCombatPowerChange : public EventBase {
public:
    EventCombatPowerChange() : EventBase(EventEnum::CombatPowerChange) {}
    explicit EventCombatPowerChange(int32_t combatPower)
        : EventBase(EventEnum::CombatPowerChange), CombatPower(combatPower) {}

    int32_t CombatPower = 0;
};

// The campaign area and stage changed (declared for the format; nobody raises it yet).
class EventUpdateStageArea : public EventBase {
public:
    EventUpdateStageArea() : EventBase(EventEnum::UpdateStage) {}

    int32_t Area = 0;
    int32_t StageModel = 0;
};

// A player skill's cinematic started (declared for the format; nobody raises it yet).
class EventCinematicPlayerSkill : public EventBase {
public:
    EventCinematicPlayerSkill() : EventBase(EventEnum::CinematicSkill) {}

    std::string PlayerId;
    float Duration = 0;
};
