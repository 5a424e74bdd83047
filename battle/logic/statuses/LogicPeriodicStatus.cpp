#include "battle/logic/statuses/LogicPeriodicStatus.h"

#include <cmath>
#include <limits>

namespace Brennic::Game::Model {

namespace {

constexpr int kMaxPulsesPerTick = 64;

// How many whole periods of `perTime` fit in `duration`, counted in the single precision the
// countdown compares in.
int WholePeriods(float duration, float perTime) {
    const double ratio = std::floor(static_cast<double>(duration) / static_cast<double>(perTime));
    if (!(ratio >= 0))
        return 0;
    if (ratio >= std::numeric_limits<int>::max() - 1)
        return std::numeric_limits<int>::max() - 1;
    int periods = static_cast<int>(ratio);
    // The division and the countdown's products may round apart by one period either way.
    if (periods > 0 && perTime * static_cast<float>(periods) > duration)
        --periods;
    else if (perTime * static_cast<float>(periods + 1) <= duration)
        ++periods;
    return periods;
}

}  // namespace

void LogicPeriodicStatus::StartCountdown() {
    activeCount = 1;
    const float perTime = PerTime();
    maxPulses = perTime > 0 ? WholePeriods(BaseStatus->Duration, perTime) : 0;
    OnUpdateStatus = [this] { Pulses(); };
    LogicBaseStatus::StartCountdown();
}

void LogicPeriodicStatus::Pulses() {
    const float perTime = PerTime();
    if (!(perTime > 0)) {
        if (CountdownTime > perTime * static_cast<float>(activeCount)) {
            Pulse();
            ++activeCount;
        }
        return;
    }
    const bool ending = CountdownTime >= BaseStatus->Duration;
    // A period far below a frame's length (a document fault) must not stall the tick.
    for (int pulses = 0; pulses < kMaxPulsesPerTick && IsStartCountdown && activeCount <= maxPulses &&
                         (ending || CountdownTime > perTime * static_cast<float>(activeCount));
         ++pulses) {
        Pulse();
        ++activeCount;
    }
}

}  // namespace Brennic::Game::Model
