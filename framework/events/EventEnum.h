#pragma once

#include <cstdint>

// The kinds of payload that travel on the event bus; listeners tell them apart by `EventBase::Id`.
enum class EventEnum : int32_t {
    ItemsChange = 0,
    UpdateStage = 1,
    CinematicBoss = 2,
    CinematicSkill = 3,
    TriggerPassiveSkill = 4,
    LevelChange = 5,
    CombatPowerChange = 6,
};
