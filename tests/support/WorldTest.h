#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Engine::Testing {

// A scratch folder removed when the test ends.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The text of a file of the source tree, by its path from the tree's root ("data/config/config.json");
// empty when it cannot be read.
std::string ReadSourceFile(std::string_view relative);

// A fresh world per test on a manual clock (every frame 1/30 s), a scratch data folder and a log
// capture. Derive test fixtures from it, or use it as a fixture directly.
class WorldTest : public ::testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    World& world() { return *world_; }
    ManualClock& clock() { return *clock_; }
    Log::Capture& log() { return log_; }
    const std::filesystem::path& dataPath() const { return dataDir_.path(); }

    void RunFrames(int count);
    // Runs frames until `done` holds; at `maxFrames` the test fails with `what` in the message.
    // Returns whether `done` held.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 300,
                  std::string_view what = "condition");
    // The same bounded by real time, for a peer that answers in its own time (a millisecond's sleep
    // between frames); at `limit` the test fails with `what` in the message.
    bool RunUntilReal(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10),
                      std::string_view what = "condition");
    bool RunUntilReal(const std::function<bool()>& done, std::string_view what,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        return RunUntilReal(done, limit, what);
    }
    // An object by its path of names from a root ("Canvas/Panel/Button"), inactive ones included.
    GameObject* FindByPath(std::string_view path) const;
    // Destroys the world and makes a new one on the same data folder (a restart of the program).
    void RestartWorld();

private:
    void MakeWorld();
    TempDir dataDir_;
    Log::Capture log_;
    ManualClock* clock_ = nullptr;
    std::unique_ptr<World> world_;
};

}  // namespace Engine::Testing
