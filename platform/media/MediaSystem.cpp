#include "platform/media/MediaSystem.h"

#include "platform/media/AudioSource.h"
#include "platform/media/ParticleSystem.h"

namespace Engine {

void MediaSystem::Add(Component& component) {
    components_.emplace_back(&component);
}

void MediaSystem::OnFrameStep(FrameStep step) {
    if (step != FrameStep::Animation)
        return;
    const Time& time = world_.time();
    const size_t count = components_.size();
    for (size_t i = 0; i < count; ++i) {
        Component* component = components_[i].Get();
        if (!component || !component->isActiveAndEnabled())
            continue;
        if (auto* source = dynamic_cast<AudioSource*>(component)) {
            source->Advance(time.unscaledDeltaTime);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(component)) {
            particles->Advance(time.deltaTime, time.unscaledDeltaTime);
        }
    }
    std::erase_if(components_, [](const Ref<Component>& ref) { return !ref; });
}

}  // namespace Engine
