#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/DateTime.h"
#include "platform/core/Singleton.h"
#include "platform/core/Task.h"
#include "platform/core/TaskCompletionSource.h"
#include "platform/ui/Event.h"

namespace Brennic::Server {

// The server's clock, which decides day boundaries and countdowns: the server's time at the last
// alignment carried forward by the device's monotonic real-time counter (never its wall clock), and
// the daily refresh of the player document once the server's day is over. Times are ticks: 100 ns
// units from 0001-01-01 00:00 UTC.
//
// A component of a persistent object; the first instance is `Instance` for the whole run and a
// later one destroys its own object. Main thread only.
class TimeManager final : public Engine::SingletonComponent<TimeManager, Engine::SingletonPolicy::KeepFirst> {
public:
    // The Unix milliseconds of the calendar's first and last instants (0001-01-01, 9999-12-31): the
    // range of server times the clock takes.
    static constexpr std::int64_t MinUnixMilliseconds =
        -Engine::DateTime::UnixEpochTicks / Engine::DateTime::TicksPerMillisecond;
    static constexpr std::int64_t MaxUnixMilliseconds =
        (Engine::DateTime::MaxTicks - Engine::DateTime::UnixEpochTicks) /
        Engine::DateTime::TicksPerMillisecond;

    // Told, after the daily parts of the player document were replaced, that a new server day began.
    Engine::UI::Event<> OnResetNewDay;
    // The server's time when the game started (at the last alignment: the server's time then minus
    // the real time the game had run); 0 until the first alignment.
    std::int64_t utcStartTime = 0;
    // The start of the next server day; -1 until the first alignment, so the first check refreshes.
    std::int64_t nextTimeReset = -1;

    // The server-aligned now.
    std::int64_t GetDateTimeNow() const;
    // When the server's day is over: refreshes the daily parts of the player document, tells the
    // listeners, and aligns the clock. "" when nothing was due or all went through; otherwise the
    // failure's text, after the error box was closed (the next check refreshes again). A check made
    // while another runs waits for that one and answers the same.
    Engine::Task<std::string> CheckRefreshTime();
    // Aligns the clock only, whatever the day.
    Engine::Task<std::string> RequestDateTimeNow();

    // The real time the game has run, in whole milliseconds.
    static std::int64_t RealTimeSinceStartupMs();

private:
    Engine::Task<std::string> RefreshAndAlign();
    Engine::Task<std::string> Align();

    // Set while a check refreshes; later checks wait for it.
    std::shared_ptr<Engine::TaskCompletionSource<std::string>> running_;
};

}  // namespace Brennic::Server
