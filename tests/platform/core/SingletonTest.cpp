/*
 * Checks how singleton components settle which of several copies is the instance, and that the
 * instance belongs to one world and one thread. ExpectPolicy drives the three policies through the
 * same sequence: two copies are added, a frame runs, what is left is destroyed, and another frame
 * runs. The later tests carry an instance across a scene load, end its world, and run worlds on
 * several threads at once. Object removal is checked only after a frame has run.
 */
#include "platform/core/Singleton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// Each policy gives a class of its own, so the instance and the static counter of one policy are
// not shared with another.
template <SingletonPolicy Policy>
class Probe : public SingletonComponent<Probe<Policy>, Policy> {
public:
    // Counted per copy, which shows which of the two was set up.
    int awakened = 0;
    // Static because it is read after both copies are gone.
    static inline int destroyed = 0;

protected:
    void OnSingletonAwake() override { ++awakened; }
    void OnSingletonDestroy() override { ++destroyed; }
};

using SingletonTest = Testing::WorldTest;

// secondHolds says whether the newer copy becomes the instance, firstSurvives whether the older
// object is still there a frame later. They are separate because TakeOver moves the instance and
// yet leaves the first object alive.
template <SingletonPolicy Policy>
void ExpectPolicy(World& world, const std::function<void()>& runFrame, bool secondHolds, bool firstSurvives) {
    // The counter lives as long as the process, so a count left by an earlier call would spoil the
    // final check for 2.
    Probe<Policy>::destroyed = 0;
    GameObject& first = world.CreateObject("first");
    // The Ref can be asked later whether the object still exists; the plain references must not be
    // used once a frame may have removed it.
    Ref<GameObject> firstRef(first);
    auto& a = first.AddComponent<Probe<Policy>>();
    GameObject& second = world.CreateObject("second");
    Ref<GameObject> secondRef(second);
    auto& b = second.AddComponent<Probe<Policy>>();
    EXPECT_EQ(Probe<Policy>::Instance(), secondHolds ? &b : &a);
    EXPECT_EQ(a.awakened, 1);
    EXPECT_EQ(b.awakened, secondHolds ? 1 : 0);  // a copy that gave way never sets itself up
    runFrame();
    EXPECT_EQ(firstRef.Get() != nullptr, firstSurvives);
    // Under KeepNewest the first object is already gone here, so each Ref is asked before its
    // object is destroyed.
    for (const Ref<GameObject>& survivor : {firstRef, secondRef})
        if (GameObject* object = survivor.Get())
            world.Destroy(*object);
    runFrame();
    EXPECT_EQ(Probe<Policy>::Instance(), nullptr);
    EXPECT_EQ(Probe<Policy>::destroyed, 2);  // the tear-down runs on every copy
}

TEST_F(SingletonTest, EachPolicyDecidesWhoHoldsTheInstance) {
    auto frame = [this] { RunFrames(1); };
    ExpectPolicy<SingletonPolicy::KeepFirst>(world(), frame, false, true);
    ExpectPolicy<SingletonPolicy::KeepNewest>(world(), frame, true, false);
    ExpectPolicy<SingletonPolicy::TakeOver>(world(), frame, true, true);
}

TEST_F(SingletonTest, TheInstanceIsPersistentAndGoneWithItsWorld) {
    GameObject& holder = world().CreateObject("holder");
    holder.AddComponent<Probe<SingletonPolicy::KeepFirst>>();
    world().RegisterScene("next", [] {});
    world().LoadSceneAsync("next", LoadSceneMode::Single);
    // The load is asynchronous and needs frames to go through. A Single load replaces the current
    // scene, so a holder that merely belonged to that scene would go with it.
    RunFrames(3);
    ASSERT_NE(Probe<SingletonPolicy::KeepFirst>::Instance(), nullptr);
    RestartWorld();
    EXPECT_EQ(Probe<SingletonPolicy::KeepFirst>::Instance(), nullptr);
}

class ThreadHolder : public SingletonComponent<ThreadHolder, SingletonPolicy::KeepFirst> {};

struct Stepper : Component {
    int updates = 0;

protected:
    void Update() override { ++updates; }
};

// A thread that runs a world of its own (a fight harness a thread) sees only that world and its
// singletons, and the thread that made the others keeps its own; components, routines and tasks
// made and dropped on many threads at once come and go cleanly.
TEST_F(SingletonTest, AWorldOnAnotherThreadHasItsOwnCurrentWorldAndInstances) {
    world().CreateObject("holder").AddComponent<ThreadHolder>();
    ThreadHolder* const mine = ThreadHolder::Instance();
    ASSERT_NE(mine, nullptr);
    constexpr int kThreads = 4;
    // One slot a thread, so the threads write to different elements and need no lock; the slots
    // are read after the joins.
    std::vector<int> failures(kThreads, 0);
    for (int round = 0; round < 2; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&failures, t] {
                // Each failed check adds 1 to this thread's slot, since a true bool counts as 1.
                int& failed = failures[static_cast<size_t>(t)];
                WorldOptions options;
                options.clock = std::make_unique<ManualClock>();
                options.dataPath = std::filesystem::temp_directory_path() / "emberlode-thread-worlds";
                World own(std::move(options));
                failed += &World::Current() != &own;
                // The main thread holds an instance at this moment, and it must not show here.
                failed += ThreadHolder::Instance() != nullptr;
                own.CreateObject("holder").AddComponent<ThreadHolder>();
                std::vector<Stepper*> steppers;
                for (int i = 0; i < 300; ++i)
                    steppers.push_back(&own.CreateObject("stepper").AddComponent<Stepper>());
                for (int frame = 0; frame < 5; ++frame)
                    own.RunFrame();
                // The null test comes first, so a missing instance counts as one failure instead
                // of being dereferenced.
                failed +=
                    ThreadHolder::Instance() == nullptr || &ThreadHolder::Instance()->GetWorld() != &own;
                for (Stepper* stepper : steppers)
                    failed += stepper->updates != 5;
                Stepper& last = *steppers.back();
                bool stopped = false;
                last.destroyCancellationToken().Register([&stopped] { stopped = true; });
                // The token's callback has to have run by the end of the next frame.
                own.Destroy(last.gameObject());
                own.RunFrame();
                failed += !stopped;
            });
        // Both rounds finish their threads before going on, so the second round starts on fresh
        // threads after the first ones have ended.
        for (std::thread& thread : threads)
            thread.join();
    }
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[static_cast<size_t>(t)], 0) << "thread " << t;
    EXPECT_EQ(ThreadHolder::Instance(), mine);
    EXPECT_EQ(&World::Current(), &world());
}

}  // namespace
}  // namespace Engine
