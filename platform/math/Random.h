#pragma once

#include <cstdint>

#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Engine {

// A stream of pseudo-random numbers (xoshiro128**): the same seed gives the same sequence on every
// machine. Not for secrets. The owner decides where the seed comes from.
class Random {
public:
    explicit Random(uint64_t seed = 0) { InitState(seed); }
    // Restarts the stream as a new one with this seed.
    void InitState(uint64_t seed);

    // A uniform integer in [min, max): the maximum is excluded; `min` when max <= min.
    int Range(int min, int max);
    // A uniform float in [min, max], both ends included (the order of the bounds does not matter).
    float Range(float min, float max);
    // A uniform float in [0, 1], both ends included.
    float value();
    // A uniform point inside (or on) the unit ball / the unit disc.
    Vector3 insideUnitSphere();
    Vector2 insideUnitCircle();

    // The raw 32-bit output.
    uint32_t NextUInt();

private:
    uint32_t s_[4];
};

}  // namespace Engine
