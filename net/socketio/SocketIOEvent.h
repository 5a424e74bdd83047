#pragma once

#include <optional>
#include <string>

namespace SkeinSocketIO::Events {

// An event received from the server or raised by the client itself: its name and the JSON text of
// its one argument, absent when it has none.
struct SocketIOEvent {
    std::string name;
    std::optional<std::string> data;

    bool operator==(const SocketIOEvent&) const = default;
};

}  // namespace SkeinSocketIO::Events
