#pragma once

#include <exception>
#include <string>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"

namespace Brennic::Game {

// Runs the start-up road `road` of `screen` until it completes: each failure is logged as
// "<subject> failed: <text>" and handed to `showFailure`, and once that completes with true the road
// runs again from its first step ("<subject> runs again"), without a limit; false ends the road.
// The screen's `running` flag, raised by the caller, goes down with every way out while the screen
// lives. The road ends quietly once the screen has gone away: a failure seen after that (the road's
// own way of stopping) is neither logged nor shown. Main thread only.
template <class Screen>
Engine::Task<void> RetryUntilDone(Screen* screen, bool Screen::*running, std::string subject,
                                  Engine::Task<void> (Screen::*road)(),
                                  Engine::Task<bool> (Screen::*showFailure)(std::string)) {
    Engine::Ref<Screen> self(screen);
    struct Done {
        Engine::Ref<Screen> screen;
        bool Screen::*running;
        ~Done() {
            if (Screen* alive = screen.Get())
                alive->*running = false;
        }
    } done{self, running};
    for (;;) {
        std::string failure;
        try {
            Engine::Task<void> ran = (screen->*road)();
            co_await ran;
            co_return;
        } catch (const std::exception& e) {
            failure = e.what();
        } catch (...) {
            failure = Engine::DescribeException(std::current_exception());
        }
        if (!self)
            co_return;
        Engine::Log::Error(subject + " failed: " + failure);
        Engine::Task<bool> shown = (screen->*showFailure)(failure);
        const bool again = co_await shown;
        if (!self || !again)
            co_return;
        Engine::Log::Info(subject + " runs again");
    }
}

}  // namespace Brennic::Game
