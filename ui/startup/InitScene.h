#pragma once

#include "platform/core/Component.h"

namespace Brennic::Game {

// The first scene's one object ("s_init"): lets one frame pass and on the second replaces the
// scene with the start screen ("s_start"). Nothing happens afterwards.
class InitScene final : public Engine::Component {
public:
    // Frames seen so far.
    int stepWait = 0;

protected:
    void Update() override;
};

}  // namespace Brennic::Game
