/*
 * Gives each test an engine world on a manual clock and a temporary data directory, advanced only
 * by running frames. Waiting helpers bound the run by frame count or by real time, and FindByPath
 * looks up objects across the scenes. The world owns the clock, so clock_ is good only until that
 * world is destroyed.
 */
#include "tests/support/WorldTest.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include <unistd.h>

#include "platform/core/Transform.h"

namespace Engine::Testing {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    // The process id separates concurrent test programs, the counter separates directories within
    // one.
    path_ = std::filesystem::temp_directory_path() /
            ("emberlode-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

// A file that cannot be opened yields an empty string.
std::string ReadSourceFile(std::string_view relative) {
    std::ifstream file(std::filesystem::path(EMBERLODE_SOURCE_DIR) / relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

WorldTest::WorldTest() : log_(std::getenv("EMBERLODE_TEST_LOG") != nullptr) {
    MakeWorld();
}

WorldTest::~WorldTest() {
    // Ends the world while the log and data directory members still exist.
    world_.reset();
}

void WorldTest::MakeWorld() {
    auto clock = std::make_unique<ManualClock>();
    clock_ = clock.get();
    WorldOptions options;
    options.clock = std::move(clock);
    options.dataPath = dataDir_.path();
    world_ = std::make_unique<World>(std::move(options));
}

void WorldTest::RestartWorld() {
    // The old world goes first, so two never coexist; the data directory stays, and its files with
    // it.
    world_.reset();
    MakeWorld();
}

void WorldTest::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        world_->RunFrame();
}

bool WorldTest::RunUntil(const std::function<bool()>& done, int maxFrames, std::string_view what) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done())
            return true;
        world_->RunFrame();
    }
    // Checks once more, so a condition met by the last allowed frame still counts.
    if (done())
        return true;
    ADD_FAILURE() << "gave up waiting for " << what << " after " << maxFrames << " frames";
    return false;
}

bool WorldTest::RunUntilReal(const std::function<bool()>& done, std::chrono::milliseconds limit,
                             std::string_view what) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "gave up waiting for " << what << " after " << limit.count() << " ms";
            return false;
        }
        world_->RunFrame();
        // Gives other threads and processes time to make progress between frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

GameObject* WorldTest::FindByPath(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    GameObject* root = nullptr;
    auto searchScene = [&](Scene& scene) {
        for (GameObject* o : scene.GetRootGameObjects()) {
            if (!root && o->name() == rootName)
                root = o;
        }
    };
    for (Scene* scene : world_->loadedScenes())
        searchScene(*scene);
    searchScene(world_->persistentScene());
    if (!root || slash == std::string_view::npos)
        return root;
    // For "OverlayMessageBox/Box" the root is "OverlayMessageBox" and Find receives "Box".
    Transform* found = root->transform().Find(path.substr(slash + 1));
    return found ? &found->gameObject() : nullptr;
}

}  // namespace Engine::Testing
