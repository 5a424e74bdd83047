#pragma once

#include <chrono>
#include <functional>
#include <string_view>

#include "platform/core/Task.h"
#include "tests/support/WorldTest.h"

namespace Engine::Testing {

// A world test that waits on real peers (WorldTest::RunUntilReal) and awaits tasks the same way.
class NetWorldTest : public WorldTest {
protected:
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
