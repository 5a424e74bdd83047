#pragma once

#include "platform/core/Component.h"

namespace Brennic::Game::BattleEffect {

// An empty component of the demo scene's content; nothing reads it.
class DemoCharacterView final : public Engine::Component {};

}  // namespace Brennic::Game::BattleEffect
