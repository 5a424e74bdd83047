/*
 * Keeps one listener list per payload type; registering creates the list, while removal and
 * broadcast look it up and do nothing for an unknown type.
 */
#include "framework/events/EventObsever.h"

#include <string>

#include <boost/core/demangle.hpp>

#include "platform/core/Log.h"

namespace Brennic::EventSystem {

EventObsever::EventObsever(Engine::World& /*world*/) {}

EventObsever& EventObsever::Instance() {
    return Engine::World::Current().Get<EventObsever>();
}

Engine::Subscription EventObsever::Register(std::type_index key, IRegister* iRegister) {
    ENGINE_ASSERT(iRegister, "EventObsever: a null listener");
    // Where the assertion does not stop the program, a null listener gets an empty token and is
    // not stored.
    if (!iRegister)
        return {};
    return eventTable[key].Subscribe(iRegister);
}

void EventObsever::UnRegister(std::type_index key, IRegister* iRegister) {
    auto found = eventTable.find(key);
    if (found != eventTable.end())
        found->second.RemoveFirst([iRegister](IRegister* listener) { return listener == iRegister; });
}

void EventObsever::Broadcast(std::type_index key, const EventBase& eventBase) {
    auto found = eventTable.find(key);
    if (found == eventTable.end())
        return;
    // The label is passed as a callable, so the type name is demangled only if the list asks for
    // it.
    found->second.Deliver(
        [key] { return "EventObsever: a listener of " + boost::core::demangle(key.name()); },
        [&eventBase](IRegister* listener) { listener->OnEvent(eventBase); });
}

void EventObsever::UnRegisterAllEvent() {
    // Empties the lists but keeps them in the table, so a list that is delivering at the moment is
    // not destroyed.
    for (auto& [key, listeners] : eventTable)
        listeners.Clear();
}

}  // namespace Brennic::EventSystem
