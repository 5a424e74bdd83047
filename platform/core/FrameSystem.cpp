#include "platform/core/FrameSystem.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Guard.h"
#include "platform/core/Time.h"

namespace Engine {

void FrameSystem::Add(Component& component, StepFunction step) {
    entries_.push_back(Entry{Ref<Component>(component), step});
}

void FrameSystem::OnFrameStep(FrameStep step) {
    if (step != step_)
        return;
    const Time& time = world_.time();
    // A step may add components (entries_ may grow and move): index afresh each time.
    const size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = entries_[i].component.Get();
        // One whose destroy was requested (earlier in this step too) stops at once.
        if (!component || !component->isActiveAndEnabled() || component->IsDestroying())
            continue;
        const std::type_info& type = typeid(*component);
        // The step may destroy the component at once: its handle says whether it still lives.
        Guarded([&] { return HookContext(entries_[i].component.Get(), type, "frame step"); },
                [&] { entries_[i].step(*component, time); });
    }
    std::erase_if(entries_, [](const Entry& entry) { return !entry.component; });
}

}  // namespace Engine
