/*
 * Releases worlds and log captures in orders other than newest first and checks which one is in
 * effect afterwards. Both take effect when created, so a release has to remove the object from
 * wherever it stands among those still alive.
 */
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

std::unique_ptr<World> MakeWorld(const Testing::TempDir& dir) {
    WorldOptions options;
    options.clock = std::make_unique<ManualClock>();
    options.dataPath = dir.path();
    return std::make_unique<World>(std::move(options));
}

TEST(LifetimeTest, WorldsReleasedOutOfCreationOrderLeaveNoDanglingCurrentWorld) {
    Testing::TempDir dir;
    auto first = MakeWorld(dir);
    auto second = MakeWorld(dir);
    auto third = MakeWorld(dir);
    EXPECT_EQ(World::TryCurrent(), third.get());
    // Releasing the middle one leaves the newest current. When that goes too, the current world
    // must fall back past the freed second to the first.
    second.reset();
    EXPECT_EQ(World::TryCurrent(), third.get());
    third.reset();
    EXPECT_EQ(World::TryCurrent(), first.get());
    first.reset();
    EXPECT_EQ(World::TryCurrent(), nullptr);

    auto older = MakeWorld(dir);
    auto newer = MakeWorld(dir);
    older.reset();
    EXPECT_EQ(World::TryCurrent(), newer.get());
    newer->RunFrame();
    newer.reset();
    EXPECT_EQ(World::TryCurrent(), nullptr);
}

TEST(LifetimeTest, LogCapturesReleasedOutOfCreationOrderLeaveNoDanglingSink) {
    auto outer = std::make_unique<Log::Capture>();
    auto inner = std::make_unique<Log::Capture>();
    outer.reset();
    Log::Info("to the inner capture");
    EXPECT_TRUE(inner->Contains("to the inner capture"));
    {
        Log::Capture innermost;
        inner.reset();
        Log::Info("to the innermost capture");
        EXPECT_TRUE(innermost.Contains("to the innermost capture"));
    }
    // No capture is left at this point, so a new one must work without reaching for a freed
    // predecessor.
    Log::Capture last;
    Log::Info("to the last capture");
    EXPECT_TRUE(last.Contains("to the last capture"));
}

}  // namespace
}  // namespace Engine
