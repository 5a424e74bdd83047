/*
 * Checks that Guarded turns whatever its work throws into a log line and a false result, and that
 * a context given as a callable is evaluated just on failure.
 */
#include "platform/core/Guard.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/core/Log.h"

namespace Engine {
namespace {

TEST(GuardTest, LogsWhateverIsThrownAndGoesOn) {
    Log::Capture log;
    EXPECT_FALSE(Guarded("a std failure", [] { throw std::runtime_error("boom"); }));
    // An int carries no message, so the line gets a fixed text in its place.
    EXPECT_FALSE(Guarded("a foreign failure", [] { throw 42; }));
    EXPECT_TRUE(Guarded("no failure", [] {}));
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_TRUE(log.Contains("a std failure failed: boom"));
    EXPECT_TRUE(log.Contains("a foreign failure failed: (not a std::exception)"));
}

TEST(GuardTest, BuildsItsContextOnlyOnFailure) {
    Log::Capture log;
    int described = 0;
    auto context = [&] {
        ++described;
        return std::string("work");
    };
    Guarded(context, [] {});
    EXPECT_EQ(described, 0);
    Guarded(context, [] { throw std::logic_error("x"); });
    EXPECT_EQ(described, 1);
    // A context that itself throws still leaves a line and does not escape.
    EXPECT_FALSE(Guarded([]() -> std::string { throw 1; }, [] { throw std::logic_error("y"); }));
    // The description is lost, but the message of the work's own exception still gets through.
    EXPECT_TRUE(log.Contains("failed: y"));
}

}  // namespace
}  // namespace Engine
