#pragma once

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>

#include "platform/core/Task.h"
#include "tests/support/WorldTest.h"

namespace Engine::Testing {

// A world test that waits on real peers: frames are stepped until a condition holds, bounded by
// real time rather than by a count of frames, since the peer answers in its own time.
class NetWorldTest : public WorldTest {
protected:
    bool RunUntilReal(const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::seconds(10),
                      std::string_view what = "condition") {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ADD_FAILURE() << "gave up waiting for " << what << " after " << limit.count() << " ms";
                return false;
            }
            world().RunFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Steps frames until the task completes (failing the test at `limit`), then yields its result.
    template <class T>
    T Await(Task<T>& task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        if (!RunUntilReal([&] { return task.IsCompleted(); }, limit, "the task")) {
            throw std::runtime_error("task did not complete in time");
        }
        return task.Result();
    }
};

}  // namespace Engine::Testing
