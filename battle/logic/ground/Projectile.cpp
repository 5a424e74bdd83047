/*
 * Times a blow's flight as a routine that waits, then calls back.
 */
#include "battle/logic/ground/Projectile.h"

namespace Brennic::Game::Model {

namespace {

// Parameters are by value, so the coroutine frame owns them across the wait.
Engine::Routine WaitThenComplete(float moveTime, std::function<void()> onComplete) {
    co_yield Engine::WaitForSeconds{moveTime};
    if (onComplete)
        onComplete();
}

}  // namespace

Engine::Routine Projectile::CorountineProjectile(std::function<void()> onComplete) const {
    return WaitThenComplete(MoveTime, std::move(onComplete));
}

}  // namespace Brennic::Game::Model
