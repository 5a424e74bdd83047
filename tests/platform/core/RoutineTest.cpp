/*
 * Tests how a world steps coroutines that belong to a component. A routine runs up to its first
 * wait inside StartCoroutine, and later steps come from RunFrames, with a test frame lasting 1/30
 * s. The tests record steps in local vectors or counters and compare them with the number of
 * frames run. They also cover the ways a routine ends: by finishing, by its handle, by an
 * exception, or with its host. RunningRoutineCount tells a routine that has ended from one that is
 * merely waiting.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using RoutineTest = Testing::WorldTest;

struct Host : Component {};

// The coroutine keeps a reference to the vector and not a copy, so the caller's vector has to
// outlive the routine's last step.
Routine Steps(std::vector<int>& out) {
    out.push_back(1);
    co_yield nullptr;
    out.push_back(2);
    co_yield WaitForSeconds{0.5f};
    out.push_back(3);
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenOneStepPerWait) {
    std::vector<int> out;
    auto& host = GameObject::Create("host").AddComponent<Host>();
    host.StartCoroutine(Steps(out));
    EXPECT_EQ(out, (std::vector<int>{1}));
    RunFrames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    RunFrames(14);  // 14/30 s < 0.5 s
    EXPECT_EQ(out.size(), 2u);
    // The fifteenth frame brings the wait to 15/30 s, exactly 0.5 s. The step that writes 3 also
    // ends the routine, so none is left running.
    RunFrames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(world().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroButRealtimeWaitsDoNot) {
    std::vector<int> out;
    auto& host = GameObject::Create("host").AddComponent<Host>();
    // Captures live in the lambda object and not in the coroutine's frame. The lambda is therefore
    // a named local that outlasts the frames run below; starting a temporary capturing lambda
    // would leave the routine with dangling captures. The same holds for the other capturing
    // routines here.
    auto scaled = [&]() -> Routine {
        co_yield WaitForSeconds{0.1f};
        out.push_back(1);
    };
    auto real = [&]() -> Routine {
        co_yield WaitForSecondsRealtime{0.1f};
        out.push_back(2);
    };
    world().time().timeScale = 0;
    host.StartCoroutine(scaled());
    host.StartCoroutine(real());
    // Six frames make 0.2 s, twice either wait, so only the frozen scaled clock can keep the 1
    // out.
    RunFrames(6);
    EXPECT_EQ(out, (std::vector<int>{2}));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
    std::vector<int> out;
    auto inner = [&]() -> Routine {
        out.push_back(1);
        co_yield nullptr;
        out.push_back(2);
    };
    auto outer = [&]() -> Routine {
        co_yield inner();
        out.push_back(3);
    };
    GameObject::Create("host").AddComponent<Host>().StartCoroutine(outer());
    EXPECT_EQ(out, (std::vector<int>{1}));
    // One frame is enough for both values: the inner routine writes 2 and ends, and the outer one
    // goes on in the same frame without a further wait.
    RunFrames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}

TEST_F(RoutineTest, RoutinesStopByHandleAndWithTheirHost) {
    int ticks[3] = {0, 0, 0};
    // Yields before it counts, so starting it adds nothing and the number equals the frames in
    // which it was stepped: 2 after the first two frames.
    auto counter = [](int& n) -> Routine {
        while (true) {
            co_yield nullptr;
            ++n;
        }
    };
    auto& a = GameObject::Create("a").AddComponent<Host>();
    auto& b = GameObject::Create("b").AddComponent<Host>();
    auto& c = GameObject::Create("c").AddComponent<Host>();
    RoutineHandle handle = a.StartCoroutine(counter(ticks[0]));
    b.StartCoroutine(counter(ticks[1]));
    c.StartCoroutine(counter(ticks[2]));
    RunFrames(2);
    a.StopCoroutine(handle);
    world().Destroy(b.gameObject());
    // Deactivating the host ends its routine and does not just pause it, as the count of zero at
    // the end shows.
    c.gameObject().SetActive(false);
    RunFrames(3);
    EXPECT_EQ(ticks[0], 2);
    EXPECT_EQ(ticks[1], 2);
    EXPECT_EQ(ticks[2], 2);
    EXPECT_EQ(world().RunningRoutineCount(), 0u);
}

// Routines that share a host: when one of them, in its step or in its wait condition, takes the
// host away, the others of that host take no step in the same frame and end with it.
TEST_F(RoutineTest, AHostTakenAwayByOneOfItsRoutinesStopsTheOthersInTheSameFrame) {
    struct Case {
        const char* name;
        void (*takeAway)(World& world, GameObject& parent, GameObject& host);
    };
    const Case cases[] = {
        {"host destroyed", [](World& w, GameObject&, GameObject& host) { w.Destroy(host); }},
        {"host destroyed at once", [](World& w, GameObject&, GameObject& host) { w.DestroyImmediate(host); }},
        {"host deactivated", [](World&, GameObject&, GameObject& host) { host.SetActive(false); }},
        {"parent destroyed", [](World& w, GameObject& parent, GameObject&) { w.Destroy(parent); }},
        {"parent deactivated", [](World&, GameObject& parent, GameObject&) { parent.SetActive(false); }},
    };
    for (const Case& c : cases) {
        for (const bool inCondition : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inCondition ? ", in a wait condition" : ", in a step"));
            GameObject& parent = GameObject::Create("parent");
            const Ref<GameObject> parentLeft(parent);
            GameObject& object = GameObject::Create("host", &parent.transform());
            auto& host = object.AddComponent<Host>();
            auto takeAway = [&] { c.takeAway(world(), parent, object); };
            // Its first wait ends in the next frame, before the counters' turn.
            auto taker = [&]() -> Routine {
                if (inCondition) {
                    // The condition has to be polled first in a later frame, since the counters
                    // are still to be started on this host. Returning false keeps the wait open,
                    // so the routine cannot end by finishing.
                    co_yield WaitUntilTrue{[&] {
                        takeAway();
                        return false;
                    }};
                } else {
                    co_yield nullptr;
                    takeAway();
                }
                // Leaves the routine suspended after the host is taken away. Without this wait it
                // would finish by itself, and the zero count would not show that losing the host
                // ended it.
                co_yield nullptr;
            };
            int steps = 0;
            auto counter = [&]() -> Routine {
                while (true) {
                    co_yield nullptr;
                    ++steps;
                }
            };
            // Started first so that it takes its turn before the counters; behind them, each
            // counter would already have made a step in that frame.
            host.StartCoroutine(taker());
            host.StartCoroutine(counter());
            host.StartCoroutine(counter());
            RunFrames(2);
            EXPECT_EQ(steps, 0);
            EXPECT_EQ(world().RunningRoutineCount(), 0u);
            // The parent is already gone in the case that destroys it; in the others it is removed
            // here, so the next round starts without leftovers.
            if (GameObject* left = parentLeft.Get())
                world().DestroyImmediate(*left);
        }
    }
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndStopped) {
    auto failing = []() -> Routine {
        co_yield nullptr;
        throw std::runtime_error("bad step");
    };
    GameObject::Create("host").AddComponent<Host>().StartCoroutine(failing());
    // The first frame reaches the throw; the second shows that the failed routine is not resumed.
    RunFrames(2);
    EXPECT_TRUE(log().Contains("bad step"));
    EXPECT_EQ(world().RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, AFailingWaitConditionStopsOnlyItsRoutineAndIsLoggedWithTheHostsPath) {
    int ticks = 0;
    auto failing = []() -> Routine {
        // The bool return type must be spelled out: a body that only throws would be deduced as
        // void, which cannot serve as a condition.
        co_yield WaitUntilTrue{[]() -> bool { throw std::runtime_error("condition broke"); }};
    };
    auto counter = [&]() -> Routine {
        while (true) {
            co_yield nullptr;
            ++ticks;
        }
    };
    GameObject& holder = GameObject::Create("Holder");
    auto& host = GameObject::Create("Host", &holder.transform()).AddComponent<Host>();
    host.StartCoroutine(failing());
    host.StartCoroutine(counter());
    RunFrames(3);
    EXPECT_TRUE(log().Contains("condition broke"));
    EXPECT_TRUE(log().Contains("\"Holder/Host\""));
    // One tick for each of the three frames, so the other routine's failure cost this one no turn.
    EXPECT_EQ(ticks, 3);
    EXPECT_EQ(world().RunningRoutineCount(), 1u);
}

TEST_F(RoutineTest, NoStepRunsBeforeTheHostsAwake) {
    std::vector<int> out;
    // The builder starts the routine while the template is being built, before the host's Awake.
    // Even the first step, which normally runs inside StartCoroutine, is withheld and the log
    // tells why.
    Instantiate(MakeTemplate(
        "Early", [&](GameObject& root) { root.AddComponent<Host>().StartCoroutine(Steps(out)); }));
    RunFrames(2);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(log().Contains("before its Awake"));
}

}  // namespace
}  // namespace Engine
