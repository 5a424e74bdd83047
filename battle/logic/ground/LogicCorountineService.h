#pragma once

#include "platform/core/Singleton.h"

namespace Brennic::Game::Logic {

// The battle scene's host of every timed routine of the battle logic (skill groups, projectiles,
// bounces, chance-on-hit groups, timed statuses), so that the end of a fight can stop them all at
// once (StopAllCoroutines). The scene provides one object carrying it; the logic never creates it.
// Routines are started and stopped with the component's StartCoroutine and StopCoroutine; they stop
// with the host's object too. `Instance()` is the host of the loaded battle scene (the newest).
class LogicCorountineService final
    : public Engine::SingletonComponent<LogicCorountineService, Engine::SingletonPolicy::TakeOver,
                                        Engine::SingletonLifetime::Scene> {};

}  // namespace Brennic::Game::Logic
