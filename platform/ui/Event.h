#pragma once

#include <functional>
#include <string>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/ListenerList.h"
#include "platform/core/Object.h"

namespace Engine::UI {

// A list of listeners called in the order they were added (what a widget's onClick or
// onValueChanged is). Re-entrancy and failures as ListenerList says: a listener added during
// Invoke is first called by the next Invoke, one removed during Invoke is not called by it any
// more, and one that throws is logged (naming the widget that owns the event) while the others
// are still called.
template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    // An event of `owner`, a widget that holds it as a member; a failing listener's log line names it.
    explicit Event(const Component& owner) : owner_(&owner) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    ListenerId AddListener(Listener listener) { return listeners_.Add(std::move(listener)); }
    // Returns whether the listener was still there.
    bool RemoveListener(ListenerId id) { return listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) {
        if (listeners_.empty())
            return;
        // The owner may be destroyed by a listener before another one fails.
        const Ref<const Component> owner(owner_);
        listeners_.Deliver(
            [&owner] {
                return owner ? "event handler on \"" + owner->name() + "\"" : std::string("event handler");
            },
            [&](Listener& listener) {
                if (listener)
                    listener(args...);
            });
    }

private:
    const Component* owner_ = nullptr;
    ListenerList<Listener> listeners_;
};

}  // namespace Engine::UI
