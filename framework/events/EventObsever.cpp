#include "framework/events/EventObsever.h"

#include <algorithm>
#include <exception>

#include <boost/core/demangle.hpp>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"

namespace Brennic::EventSystem {

EventObsever::EventObsever(Engine::World& /*world*/) {}

EventObsever& EventObsever::Instance() {
    return Engine::World::Current().Get<EventObsever>();
}

void EventObsever::Register(std::type_index key, IRegister* iRegister) {
    eventTable[key].push_back(std::make_shared<Registration>(Registration{iRegister}));
}

void EventObsever::UnRegister(std::type_index key, IRegister* iRegister) {
    auto found = eventTable.find(key);
    if (found == eventTable.end())
        return;
    Listeners& listeners = found->second;
    auto it = std::find_if(listeners.begin(), listeners.end(),
                           [&](const auto& registration) { return registration->listener == iRegister; });
    if (it == listeners.end())
        return;
    (*it)->removed = true;
    listeners.erase(it);
}

void EventObsever::Broadcast(std::type_index key, const EventBase& eventBase) {
    auto found = eventTable.find(key);
    if (found == eventTable.end())
        return;
    const Listeners snapshot = found->second;
    for (const auto& registration : snapshot) {
        if (registration->removed)
            continue;
        Engine::Guarded([&] { return "EventObsever: a listener of " + boost::core::demangle(key.name()); },
                        [&] { registration->listener->OnEvent(eventBase); });
    }
}

void EventObsever::UnRegisterAllEvent() {
    for (auto& [key, listeners] : eventTable) {
        for (auto& registration : listeners)
            registration->removed = true;
    }
    eventTable.clear();
}

}  // namespace Brennic::EventSystem
