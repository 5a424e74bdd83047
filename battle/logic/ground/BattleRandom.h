#pragma once

#include <cstdint>

#include "platform/core/World.h"
#include "platform/math/Random.h"

namespace Brennic::Game::Logic {

// The battle logic's stream of the engine's random numbers: every chance roll of a fight draws from
// it. The rule helpers' choices among fighters draw from their own stream (Utilities::Rng) and the
// view from neither, so that a fight repeats from its two seeds. One per world, made on first use and
// seeded arbitrarily; a fight that must repeat seeds it (InitState). Main thread only.
class BattleRandom final : public Engine::WorldService {
public:
    explicit BattleRandom(Engine::World& world);

    // The stream of the current world.
    static BattleRandom& Current();

    void InitState(uint64_t seed) { random.InitState(seed); }
    // A uniform integer in [min, max): the maximum is excluded.
    int Range(int min, int max) { return random.Range(min, max); }

    // Whether an event of chance `chance` (a fraction: 0.25 is 25 %) happens, by one roll of 0 to 99.
    // The one chance rule of the battle: every chance roll goes through here.
    bool Chance(float chance) { return Fires(random.Range(0, 100), chance); }
    // The rule itself: the roll `roll` (0 to 99) fires when it is below chance x 100 (compared in
    // single precision), so a chance of 0 never fires, 0.25 fires for 25 rolls of a hundred and 1 or
    // more always. A chance that is not a number never fires.
    static bool Fires(int roll, float chance) { return static_cast<float>(roll) < chance * 100.0f; }

    Engine::Random& Stream() { return random; }

private:
    Engine::Random random;
};

}  // namespace Brennic::Game::Logic
