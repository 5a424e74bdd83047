/*
 * Tracks which event system is current in each world. Enabling appends to a per-world list and
 * disabling removes from it, so a system that is enabled again goes to the back of the queue. The
 * current one is looked up on demand.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Engine::UI {

namespace {
// The enabled event systems of one world, in the order they were enabled.
class EventSystemList final : public WorldService {
public:
    explicit EventSystemList(World&) {}
    std::vector<Ref<EventSystem>> enabled;

    EventSystem* First() {
        // Destroyed or dying systems may still be listed, so they are passed over.
        for (auto& system : enabled) {
            if (EventSystem* s = system.Get(); s && !s->IsDestroying())
                return s;
        }
        return nullptr;
    }
};
}  // namespace

EventSystem* EventSystem::current() {
    World* world = World::TryCurrent();
    if (!world)
        return nullptr;
    auto* list = world->TryGet<EventSystemList>();
    return list ? list->First() : nullptr;
}

void EventSystem::OnEnable() {
    GetWorld().Get<EventSystemList>().enabled.emplace_back(this);
}

void EventSystem::OnDisable() {
    auto& list = GetWorld().Get<EventSystemList>().enabled;
    // Also drops expired references; remove_if keeps the order of the rest, which First relies on.
    list.erase(
        std::remove_if(list.begin(), list.end(), [&](const Ref<EventSystem>& s) { return !s || s == this; }),
        list.end());
}

}  // namespace Engine::UI
