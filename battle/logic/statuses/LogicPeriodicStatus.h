#pragma once

#include "battle/logic/fighter/LogicBaseStatus.h"

namespace Brennic::Game::Model {

// A status that acts at a fixed period while it lasts (damage or healing over time, a damage aura).
// Its countdown acts once for each whole period passed, strictly after the period's mark, and in the
// tick that ends the status for every period the countdown has reached; every period due is caught
// up, so a long frame or an exact step loses none (up to 64 in one tick), and there are never more
// pulses than whole periods in the Duration. A period of 0 or less acts once per tick. A status whose
// Duration is 0 or less never starts and never acts.
class LogicPeriodicStatus : public LogicBaseStatus {
public:
    using LogicBaseStatus::LogicBaseStatus;

    void StartCountdown() override;

    // The number of the next pulse, from 1.
    int activeCount = 0;

protected:
    // Seconds between pulses, from the definition.
    virtual float PerTime() const = 0;
    // One pulse. It may end the status (the holder dies); no further pulse follows then.
    virtual void Pulse() = 0;

private:
    void Pulses();

    // The whole periods in the Duration: the most pulses the status makes.
    int maxPulses = 0;
};

}  // namespace Brennic::Game::Model
