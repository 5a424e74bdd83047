/*
 * Seeds each new stream from std::random_device, so a repeatable fight must call InitState before
 * its first roll.
 */
#include "battle/logic/ground/BattleRandom.h"

#include <random>

namespace Brennic::Game::Logic {

BattleRandom::BattleRandom(Engine::World& /*world*/) : random(std::random_device{}()) {}

BattleRandom& BattleRandom::Current() {
    return Engine::World::Current().Get<BattleRandom>();
}

}  // namespace Brennic::Game::Logic
