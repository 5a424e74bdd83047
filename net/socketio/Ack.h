#pragma once

#include <chrono>
#include <functional>
#include <string>

namespace SkeinSocketIO::Events {

// An acknowledgement the client awaits: the id its event carried, the callback that takes the
// acknowledgement's payload, and when it was made (monotonic, so that its age is safe to measure).
struct Ack {
    int packetID = 0;
    std::function<void(std::string)> action;
    std::chrono::steady_clock::time_point time;
};

}  // namespace SkeinSocketIO::Events
