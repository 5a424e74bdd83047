/*
 * Runs the daily refresh against a scripted peer and checks the requests made, the parts of the
 * document replaced, the listeners told and the time of the next reset. A due check asks for the
 * refreshed parts first and for the server's time second; only the time reply settles when the
 * next day is due. Check drives one such run to its end, pressing the error box if it appears. The
 * tests set up the peer's replies before they start a check, and the peer keeps its requests in
 * order for comparison.
 */
#include "server/clock/TimeManager.h"

#include <gtest/gtest.h>

#include "server/rules/Utilities.h"
#include "tests/server/manager/StartupTest.h"

namespace Brennic::Server::Testing {
namespace {

// 2026-01-01 23:59:59.999 UTC and the midnight after it, in Unix milliseconds.
constexpr std::int64_t kLastMsOfTheDay = 1767311999999;
// One millisecond after the constant above.
constexpr std::int64_t kMidnight = 1767312000000;

// Holds only the quests and the ad counter, the parts of the document that a refresh replaces.
std::string RefreshReply(int rewardedAdWatched) {
    return R"({"quest":{"campaignQuest":{},"dailyQuest":{"progress":{},"claimReward":[false],"resetTime":1}},)"
           R"("rewardedAdWatched":)" +
           std::to_string(rewardedAdWatched) + "}";
}
std::string NowReply(std::int64_t now) {
    return R"({"now":)" + std::to_string(now) + "}";
}

class TimeManagerTest : public StartupTest {
protected:
    // Both values differ from what the replies bring: combatPower must survive a refresh, while
    // rewardedAdWatched must change from 1 to the reply's number.
    void SetUp() override {
        StartupTest::SetUp();
        clock_ = &world().CreateObject("TimeManager").AddComponent<TimeManager>();
        clock_->OnResetNewDay.AddListener([this] { ++newDays; });
        document().combatPower = 99;
        document().other.rewardedAdWatched = 1;
    }

    TimeManager& timeManager() { return *clock_; }
    // Runs a check to its end, pressing the error box when it comes up.
    std::string Check() {
        Engine::Task<std::string> check = timeManager().CheckRefreshTime();
        // Waits for either outcome, because a failed check does not complete until its box is
        // pressed.
        RunUntilReal([&] { return check.IsCompleted() || BoxShown(); }, std::chrono::seconds(10),
                     "the check");
        if (!check.IsCompleted())
            Press();
        return Await(check);
    }
    // Method and path of the requests so far, in order of arrival.
    std::vector<std::string> Paths() {
        std::vector<std::string> paths;
        for (const PeerRequest& request : peer.Requests())
            paths.push_back(request.method + " " + request.path);
        return paths;
    }

    // Times that OnResetNewDay has fired.
    int newDays = 0;

private:
    // Owned by the world; set in SetUp.
    TimeManager* clock_ = nullptr;
};

TEST_F(TimeManagerTest, FirstCheckRefreshesTheDailyPartsAndDueTimeFollowsTheServersMidnight) {
    manager().hostUrl = peer.Sequence("day", {{200, RefreshReply(0)}, {200, NowReply(kLastMsOfTheDay)}});
    EXPECT_EQ(Check(), "");
    EXPECT_EQ(Paths(), (std::vector<std::string>{"GET /user/refresh.time", "GET /user/date.time.now"}));
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(document().other.rewardedAdWatched, 0);
    EXPECT_EQ(document().quest.dailyQuest.claimReward, std::vector<bool>{false});
    EXPECT_EQ(document().combatPower, 99) << "the rest of the document stays";
    // The server's time lies one millisecond before midnight, so the next reset is that midnight
    // and not the one a day later.
    EXPECT_EQ(timeManager().nextTimeReset, Rpg::Utils::Utilities::FromUnixMsToTick(kMidnight));
    EXPECT_EQ(timeManager().GetDateTimeNow(), Rpg::Utils::Utilities::FromUnixMsToTick(kLastMsOfTheDay));

    // One tick before the reset nothing is asked; at the reset itself the day is refreshed.
    timeManager().utcStartTime =
        timeManager().nextTimeReset - 1 - TimeManager::RealTimeSinceStartupMs() * 10000;
    // The clock adds real time since the start, at 10000 ticks per millisecond, to utcStartTime.
    // With the start set as above, it reads exactly one tick before the reset.
    EXPECT_EQ(Check(), "");
    EXPECT_EQ(peer.Requests().size(), 2u);
    // Now the clock equals nextTimeReset, which already counts as due.
    timeManager().utcStartTime += 1;
    manager().hostUrl = peer.Sequence("next", {{200, RefreshReply(0)}, {200, NowReply(kMidnight + 5)}});
    EXPECT_EQ(Check(), "");
    EXPECT_EQ(peer.Requests().size(), 4u);
    EXPECT_EQ(newDays, 2);
    // The new time is 5 ms past midnight, so the reset moves on by one whole day.
    EXPECT_EQ(timeManager().nextTimeReset,
              Rpg::Utils::Utilities::FromUnixMsToTick(kMidnight) + Engine::DateTime::TicksPerDay);
}

// A failed refresh changes nothing, but a failed time request comes after the parts have been
// replaced. In both cases Check returns the failure's text.
TEST_F(TimeManagerTest, FailuresShowTheBoxAndLeaveTheDayDue) {
    // The refresh fails: nothing changes.
    manager().hostUrl = peer.Reply(400, R"({"errorMessage":"STRING_ERR_DAY","errorCode":7})");
    EXPECT_EQ(Check(), "STRING_ERR_DAY");
    EXPECT_EQ(newDays, 0);
    EXPECT_EQ(document().other.rewardedAdWatched, 1);

    // The time request fails (or names a time off the calendar): the parts are replaced and the
    // listeners told, but the day stays due.
    struct Case {
        int status;
        std::string reply;
        const char* failure;
    };
    // The second case is the largest 64-bit number. The third lies one millisecond before the
    // start of year 1, which is -62135596800000 in Unix milliseconds.
    const Case cases[] = {
        {400, R"({"errorMessage":"STRING_ERR_TIME"})", "STRING_ERR_TIME"},
        {200, NowReply(9223372036854775807), "The server's time 9223372036854775807 is outside the calendar"},
        {200, NowReply(-62135596800001), "The server's time -62135596800001 is outside the calendar"},
    };
    // Counts the expected notifications and also gives each sequence its own name.
    int told = 0;
    for (const auto& [status, reply, failure] : cases) {
        manager().hostUrl =
            peer.Sequence("fails" + std::to_string(told), {{200, RefreshReply(4)}, {status, reply}});
        EXPECT_EQ(Check(), failure);
        EXPECT_EQ(newDays, ++told);
        EXPECT_EQ(document().other.rewardedAdWatched, 4);
        // Still without a reset time, so the next case's check is due again and sends both
        // requests.
        EXPECT_EQ(timeManager().nextTimeReset, -1);
        EXPECT_EQ(timeManager().utcStartTime, 0);
    }
}

// The second check starts while the first is still running and joins it: both finish well with one
// pair of requests and one notification.
TEST_F(TimeManagerTest, OverlappingChecksShareOneRefresh) {
    manager().hostUrl = peer.Sequence("once", {{200, RefreshReply(2)}, {200, NowReply(kMidnight)}});
    Engine::Task<std::string> first = timeManager().CheckRefreshTime();
    Engine::Task<std::string> second = timeManager().CheckRefreshTime();
    EXPECT_EQ(Await(first), "");
    EXPECT_EQ(Await(second), "");
    EXPECT_EQ(newDays, 1);
    EXPECT_EQ(Paths(), (std::vector<std::string>{"GET /user/refresh.time", "GET /user/date.time.now"}));
    // A check after them is a new one again.
    Engine::Task<std::string> third = timeManager().CheckRefreshTime();
    EXPECT_EQ(Await(third), "");
    // The clock stands at midnight and the next reset is a day away, so the third check ends
    // without asking.
    EXPECT_EQ(peer.Requests().size(), 2u) << "not due";
}

TEST_F(TimeManagerTest, ClockCountsRealTimeToTheMillisecondAcrossLongRuns) {
    manager().hostUrl = peer.Reply(200, NowReply(kMidnight));
    // Aligns the clock alone, without the refresh, so no new day is announced.
    Engine::Task<std::string> aligned = timeManager().RequestDateTimeNow();
    EXPECT_EQ(Await(aligned), "");
    EXPECT_EQ(Paths(), std::vector<std::string>{"GET /user/date.time.now"});
    EXPECT_EQ(newDays, 0);
    const std::int64_t start = timeManager().GetDateTimeNow();
    // Forty-five days and one millisecond of real time, in the background or not.
    clock().Advance(45 * 86400.0 + 0.001);
    // That is 3888000001 ms, beyond the 2147483647 that a signed 32-bit count can hold, and a
    // float could not keep the last millisecond.
    EXPECT_EQ(timeManager().GetDateTimeNow() - start,
              (45 * 86400000LL + 1) * Engine::DateTime::TicksPerMillisecond);
}

}  // namespace
}  // namespace Brennic::Server::Testing
