/*
 * Measures seconds from the clock's own creation and paces frames by sleeping until the requested
 * start, while the manual clock only adds its step.
 */
#include "platform/core/Clock.h"

#include <chrono>
#include <thread>

namespace Engine {
namespace {
double MonotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

RealClock::RealClock() : origin_(MonotonicSeconds()) {}

double RealClock::Now() const {
    return MonotonicSeconds() - origin_;
}

double RealClock::BeginFrame(double earliest) {
    double now = Now();
    if (earliest > now) {
        const double asleep = now;
        std::this_thread::sleep_for(std::chrono::duration<double>(earliest - now));
        now = Now();
        // Adds the measured sleep, not the requested one: asked for 10 ms but woken after 12, it
        // counts 12.
        pacingSleep_ += now - asleep;
    } else {
        std::this_thread::yield();
        now = Now();
    }
    return now;
}

double ManualClock::BeginFrame(double /*earliest*/) {
    now_ += step_;
    return now_;
}

}  // namespace Engine
