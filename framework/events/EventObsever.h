#pragma once

#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "framework/events/EventBase.h"
#include "framework/events/IRegister.h"
#include "platform/core/ListenerList.h"
#include "platform/core/World.h"

namespace Brennic::EventSystem {

// The game's publish-and-subscribe channel: raisers broadcast a payload type, and every listener
// registered under that same type is called at once, on the calling thread. There is one bus per
// world (the program runs one world), made on first use and gone with the world, so a test's
// listeners never leak into the next test.
//
// Listeners are keyed by the payload type written at the call, never by the run-time class of
// the object passed. A registration is a token: the listener is on the bus for as long as the
// token returned by `RegisterEvent` lives (a listener keeps it as a member, so it leaves the bus
// when it dies), and a token that outlives the bus does nothing. Main thread only.
//
// Re-entrancy: a delivery goes to the listeners registered when the broadcast began, in
// registration order. A listener registered during the delivery first hears the next broadcast;
// one unregistered during it (by itself or by another) is not called any more, and the others
// are all still reached. A listener that throws is logged and the delivery goes on.
class EventObsever final : public Engine::WorldService {
public:
    explicit EventObsever(Engine::World& world);

    // The bus of the current world.
    static EventObsever& Instance();

    // Registers `iRegister` under `T` until the returned token is destroyed or reset. Registering
    // one listener twice makes two registrations (it hears each payload twice).
    template <class T>
    [[nodiscard]] Engine::Subscription RegisterEvent(IRegister* iRegister) {
        static_assert(std::is_base_of_v<EventBase, T>);
        return Register(typeid(T), iRegister);
    }

    // Removes the first registration of `iRegister` under `T` (its token then does nothing);
    // nothing happens if there is none.
    template <class T>
    void UnRegisterEvent(IRegister* iRegister) {
        static_assert(std::is_base_of_v<EventBase, T>);
        UnRegister(typeid(T), iRegister);
    }

    template <class T>
    void BroadcastEvent(const T& eventBase) {
        static_assert(std::is_base_of_v<EventBase, T>);
        Broadcast(typeid(T), eventBase);
    }

    // Forgets every listener of every type; their tokens then do nothing.
    void UnRegisterAllEvent();

private:
    // A registration's pointer is valid for exactly as long as its token lives.
    using Listeners = Engine::ListenerList<IRegister*>;

    Engine::Subscription Register(std::type_index key, IRegister* iRegister);
    void UnRegister(std::type_index key, IRegister* iRegister);
    void Broadcast(std::type_index key, const EventBase& eventBase);

    std::unordered_map<std::type_index, Listeners> eventTable;
};

}  // namespace Brennic::EventSystem
