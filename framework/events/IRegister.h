#pragma once

class EventBase;

// A listener on the event bus. It receives every payload as its base type and tells the kinds
// apart by `EventBase::Id`.
class IRegister {
public:
    virtual ~IRegister() = default;
    virtual void OnEvent(const EventBase& eventBase) = 0;
};
