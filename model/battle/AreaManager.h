#pragma once

#include "platform/core/World.h"

namespace Brennic::Game::Logic {

// The campaign position: the area-stage id (area x 1000 + stage) of the stage the player fights
// next, split into its area and stage. One per world, made on first use of `Instance`; its value
// changes only through SetNextAreaStage, and is 0 until first set. Main thread only.
class AreaManager final : public Engine::WorldService {
public:
    explicit AreaManager(Engine::World& /*world*/) {}

    // The current world's instance.
    static AreaManager& Instance();

    int NextAreaStage() const { return nextAreaStage; }
    void SetNextAreaStage(int areaStage) { nextAreaStage = areaStage; }
    // nextAreaStage / 1000 and its remainder (integer division).
    int NextArea() const { return nextAreaStage / 1000; }
    int NextStage() const { return nextAreaStage % 1000; }

private:
    int nextAreaStage = 0;
};

}  // namespace Brennic::Game::Logic
