#pragma once

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace Engine {

class Component;
struct Time;

// The base of a world service that steps its components once a frame at one point of the frame
// order (World::RunFrame lists them). It holds weak handles: a destroyed component drops out by
// itself and is never touched. Each frame it steps, in the order they were added, those that are
// enabled on an active object and whose destroy has not been requested; one added during the step
// joins from the next frame.
class FrameSystem : public WorldService {
public:
    void OnFrameStep(FrameStep step) final;

protected:
    // How one component advances by the frame's time; a plain function, so adding costs no
    // allocation.
    using StepFunction = void (*)(Component& component, const Time& time);

    FrameSystem(World& world, FrameStep step) : world_(world), step_(step) {}

    // Subclasses add their components with the function that steps them, usually when they wake.
    void Add(Component& component, StepFunction step);

private:
    struct Entry {
        Ref<Component> component;
        StepFunction step;
    };

    World& world_;
    FrameStep step_;
    std::vector<Entry> entries_;
};

}  // namespace Engine
