#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>

#include "net/socketio/SocketIOEvent.h"

namespace SkeinSocketIO::Events {

class EventCallback;

// Anything callable with an event, other than an EventCallback itself.
template <class F>
concept EventFunction =
    std::invocable<F&, const SocketIOEvent&> && !std::same_as<std::decay_t<F>, EventCallback>;

// A handler of an event, compared by identity as a delegate is: copies of one EventCallback are
// equal, so the copy given to On can be given to Off; two made separately are never equal.
class EventCallback {
public:
    EventCallback() = default;
    // Implicit, so that a lambda can be given where a callback is expected.
    template <EventFunction F>
    EventCallback(F&& function)
        : function_(
              std::make_shared<const std::function<void(const SocketIOEvent&)>>(std::forward<F>(function))) {}

    void operator()(const SocketIOEvent& event) const {
        if (function_)
            (*function_)(event);
    }
    explicit operator bool() const { return function_ != nullptr; }
    bool operator==(const EventCallback& other) const { return function_ == other.function_; }

private:
    std::shared_ptr<const std::function<void(const SocketIOEvent&)>> function_;
};

}  // namespace SkeinSocketIO::Events
