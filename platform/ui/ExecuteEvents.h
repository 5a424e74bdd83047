#pragma once

#include <exception>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace Engine::UI::ExecuteEvents {

// Whether `component` takes events of handler type H now: it implements H, is enabled on an active
// object and is not being destroyed.
template <class H>
bool CanHandle(const Component& component) {
    return dynamic_cast<const H*>(&component) && component.isActiveAndEnabled() && !component.IsDestroying();
}

template <class H>
bool CanHandle(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (CanHandle<H>(*c))
            return true;
    }
    return false;
}

// The nearest object from `start` upwards with a handler of type H; null when none.
template <class H>
GameObject* GetEventHandler(GameObject* start) {
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<H>(t->gameObject()))
            return &t->gameObject();
    }
    return nullptr;
}

// Calls `call(handler)` on every handler of type H on `target`, in component order. A handler that
// throws is logged and the others still run; none of it escapes. Returns whether any handler ran.
template <class H, class F>
bool Execute(GameObject* target, F&& call) {
    if (!target)
        return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (CanHandle<H>(*c))
            handlers.emplace_back(c.get());
    }
    bool ran = false;
    for (auto& ref : handlers) {
        Component* c = ref.Get();
        if (!c || !CanHandle<H>(*c))
            continue;
        ran = true;
        Guarded([c] { return "event handler on \"" + c->name() + "\""; },
                [&] { call(*dynamic_cast<H*>(c)); });
    }
    return ran;
}

// Sends to the nearest handler object from `start` upwards; returns that object (null when none).
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
    GameObject* handler = GetEventHandler<H>(start);
    Execute<H>(handler, call);
    return handler;
}

}  // namespace Engine::UI::ExecuteEvents
