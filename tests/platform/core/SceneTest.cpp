/*
 * Tests how a world loads, unloads and activates scenes that are registered as builder functions
 * under a key. Requests return an AsyncOperation and the work is done in a later frame, so the
 * tests issue requests, run frames, and then look at the operation, the scene list and the objects
 * found by name. The fixture registers three scenes, each building one root named after its key,
 * with a component that counts its Awake calls. Other tests cover the order of requests, failing
 * builders and objects created during an unload.
 */
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

struct Marker : Component {
    static inline int awakened = 0;
    void Awake() override { ++awakened; }
};

class SceneTest : public Testing::WorldTest {
protected:
    SceneTest() { RegisterScenes(); }
    // Separate from the constructor because a restarted world has no registrations and needs them
    // again. It also zeroes the static wake count, which outlives both worlds and tests.
    void RegisterScenes() {
        Marker::awakened = 0;
        for (const char* key : {"s_start", "s_popup", "s_other"}) {
            // The builder runs in a later frame, when the loop variable is gone, so the key is
            // captured by value; the pointer stays valid because it points to a string literal.
            world().RegisterScene(
                key, [key] { GameObject::Create(std::string(key) + "_root").AddComponent<Marker>(); });
        }
    }
};

TEST_F(SceneTest, LoadsAreDoneOnALaterFrameAfterTheRootsWoke) {
    AsyncOperation op = world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    EXPECT_FALSE(op.isDone());
    EXPECT_EQ(world().Find("s_popup_root"), nullptr);
    RunFrames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(Marker::awakened, 1);
    ASSERT_NE(world().GetSceneByName("s_popup"), nullptr);
    EXPECT_EQ(world().GetSceneByName("s_popup")->GetRootGameObjects().size(), 1u);
}

TEST_F(SceneTest, AdditiveLoadOfALoadingOrLoadedSceneBuildsNoSecondCopy) {
    AsyncOperation first = world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    AsyncOperation again = world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    RunFrames(1);
    // The scene is loaded by now, so this operation is expected to be done without another frame.
    // The request before it was made while the load was still pending and completes along with it.
    AsyncOperation late = world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    EXPECT_TRUE(again.isDone());
    EXPECT_TRUE(late.isDone());
    RunFrames(1);
    EXPECT_EQ(Marker::awakened, 1);
    EXPECT_EQ(world().loadedScenes().size(), 2u);  // the initial empty scene and s_popup
}

TEST_F(SceneTest, SingleLoadUnloadsEverythingButPersistentObjects) {
    GameObject& keeper = GameObject::Create("[General] Keeper");
    world().DontDestroyOnLoad(keeper);
    // Only the parent is marked persistent; the child has to survive the single load through its
    // place in the hierarchy.
    GameObject& child = GameObject::Create("part", &keeper.transform());
    Ref<GameObject> childRef(child);
    GameObject::Create("throwaway");
    world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    RunFrames(1);
    world().LoadSceneAsync("s_start", LoadSceneMode::Single);
    RunFrames(1);
    EXPECT_EQ(world().Find("throwaway"), nullptr);
    EXPECT_EQ(world().Find("s_popup_root"), nullptr);
    EXPECT_NE(world().Find("[General] Keeper"), nullptr);
    EXPECT_TRUE(childRef);
    // The initial scene and s_popup are both gone, and the home of the persistent objects is not
    // counted as a loaded scene.
    ASSERT_EQ(world().loadedScenes().size(), 1u);
    EXPECT_EQ(world().activeScene().name(), "s_start");
}

TEST_F(SceneTest, ALoadedSceneCanBecomeTheActiveOneAndItsUnloadHandsTheRoleOn) {
    world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    RunFrames(1);
    Scene& popup = *world().GetSceneByName("s_popup");
    ASSERT_TRUE(world().SetActiveScene(popup));
    // New objects without a parent go into the active scene, which makes the switch visible.
    EXPECT_EQ(&GameObject::Create("made").scene(), &popup);
    // Unloads the scene that is active at the moment, so the world has to choose another; the test
    // does not fix which one.
    world().UnloadSceneAsync("s_popup");
    RunFrames(1);
    EXPECT_NE(world().activeScene().name(), "s_popup");
    Scene gone;  // never loaded
    EXPECT_FALSE(world().SetActiveScene(gone));
}

TEST_F(SceneTest, UnloadIsAwaitable) {
    world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    RunFrames(1);
    bool unloaded = false;
    // The task uses the lambda's captures after it resumes, so the lambda must stay alive until
    // the task is finished. The flag is set only after the await returns, so waiting for it proves
    // that the operation resumes its waiter.
    auto body = [&]() -> Task<void> {
        co_await world().UnloadSceneAsync("s_popup");
        unloaded = true;
    };
    Task<void> task = body();
    RunUntil([&] { return unloaded; }, 5, "the unload");
    EXPECT_EQ(world().GetSceneByName("s_popup"), nullptr);
    EXPECT_EQ(world().Find("s_popup_root"), nullptr);
}

TEST_F(SceneTest, BootRunsStartupHooksBeforeTheFirstScene) {
    std::vector<std::string> order;
    // The hook looks for the first scene's root when it is called and records "late" if the scene
    // was already built, so the order is observed and not assumed.
    world().AddStartupHook([&] { order.push_back(world().Find("s_start_root") ? "late" : "hook"); });
    world().Boot("s_start");
    RunFrames(1);
    order.push_back(world().Find("s_start_root") ? "scene" : "none");
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "scene"}));
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    AsyncOperation op = world().LoadSceneAsync("s_missing", LoadSceneMode::Additive);
    RunFrames(1);
    // A failed load still completes, so code waiting for the operation is not left hanging; the
    // failure is reported through the log.
    EXPECT_TRUE(op.isDone());
    EXPECT_TRUE(log().Contains("no scene is registered under \"s_missing\""));
}

TEST_F(SceneTest, ASecondBuilderUnderARegisteredKeyIsRefusedAndTheFirstStays) {
    try {
        world().RegisterScene("s_popup", [] { GameObject::Create("second_root"); });
        // Reached only if the call above did not throw. The fixture has already registered this
        // key, so the refusal must come at registration and not at the load.
        ADD_FAILURE() << "the second registration was taken";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()), "World::RegisterScene: the scene \"s_popup\" is already registered");
    }
    world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_NE(world().Find("s_popup_root"), nullptr);
    EXPECT_EQ(world().Find("second_root"), nullptr);

    // A forgotten key (an unloaded bundle's scene) may be registered again.
    world().UnregisterScene("s_other");
    EXPECT_NO_THROW(world().RegisterScene("s_other", [] { GameObject::Create("again_root"); }));
    world().LoadSceneAsync("s_other", LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_NE(world().Find("again_root"), nullptr);
}

struct FailsToWake : Component {
    void Awake() override { throw std::runtime_error("awake broke"); }
};

// Two failures in one load: the first root throws in Awake, and the builder throws after creating
// all three roots. The count of 2 shows that the other two roots still woke, and both messages
// have to reach the log.
TEST_F(SceneTest, AFailingRootOrBuilderLeavesTheRestOfTheSceneBuiltAndTheLoadDone) {
    world().RegisterScene("s_faulty", [] {
        GameObject::Create("first").AddComponent<FailsToWake>();
        GameObject::Create("second").AddComponent<Marker>();
        GameObject::Create("third").AddComponent<Marker>();
        throw std::runtime_error("builder broke");
    });
    AsyncOperation op = world().LoadSceneAsync("s_faulty", LoadSceneMode::Additive);
    RunFrames(1);
    EXPECT_TRUE(op.isDone());
    EXPECT_EQ(Marker::awakened, 2);
    EXPECT_TRUE(log().Contains("\"first\""));
    EXPECT_TRUE(log().Contains("awake broke"));
    EXPECT_TRUE(log().Contains("builder broke"));
}

// Whether a request has anything to do depends on the requests before it, not on the state when it
// was made. In the first case s_popup is still loaded when the additive load is requested;
// dropping that load as a duplicate would leave the scene unloaded once the unload is done.
TEST_F(SceneTest, RequestsOfOneFrameTakeEffectInTheirOrder) {
    // s_popup is loaded; then these requests come in one frame.
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> requests;  // (what, scene)
        bool popupLoaded;
    };
    const std::vector<Case> cases = {
        {"unload, then additive load", {{"unload", "s_popup"}, {"additive", "s_popup"}}, true},
        {"single load of another, then additive load",
         {{"single", "s_start"}, {"additive", "s_popup"}},
         true},
        {"additive load, unload, additive load",
         {{"additive", "s_popup"}, {"unload", "s_popup"}, {"additive", "s_popup"}},
         true},
        {"additive load, then unload", {{"additive", "s_popup"}, {"unload", "s_popup"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs s_popup loaded exactly as described, free of what the case before left
        // behind.
        RestartWorld();
        RegisterScenes();
        world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
        RunFrames(1);
        std::vector<AsyncOperation> ops;
        for (const auto& [what, scene] : c.requests) {
            // A string_view compares characters; comparing the raw pointers with the literals
            // would compare addresses.
            const std::string_view kind(what);
            ops.push_back(kind == "unload"   ? world().UnloadSceneAsync(scene)
                          : kind == "single" ? world().LoadSceneAsync(scene, LoadSceneMode::Single)
                                             : world().LoadSceneAsync(scene, LoadSceneMode::Additive));
        }
        RunFrames(2);
        for (const AsyncOperation& op : ops)
            EXPECT_TRUE(op.isDone());
        // The scene entry and its root are checked separately, so an entry without objects, or
        // objects left without their scene, would fail.
        EXPECT_EQ(world().GetSceneByName("s_popup") != nullptr, c.popupLoaded);
        EXPECT_EQ(world().Find("s_popup_root") != nullptr, c.popupLoaded);
    }
}

// Leaves an object behind when it goes.
struct LeavesHeir : Component {
    static inline Ref<GameObject> heir;
    // Runs in the middle of the unload, when the scene of the dying object is no longer a fit home
    // for a new one.
    void OnDestroy() override { heir = GameObject::Create("heir"); }
};

TEST_F(SceneTest, AnObjectCreatedWhileASingleLoadUnloadsLandsInTheNewScene) {
    world().LoadSceneAsync("s_popup", LoadSceneMode::Additive);
    RunFrames(1);
    world().Find("s_popup_root")->AddComponent<LeavesHeir>();
    world().LoadSceneAsync("s_start", LoadSceneMode::Single);
    RunFrames(2);
    ASSERT_TRUE(LeavesHeir::heir);
    EXPECT_EQ(LeavesHeir::heir->scene().name(), "s_start");
    EXPECT_EQ(world().Find("heir"), LeavesHeir::heir.Get());
    // A second single load proves ownership: the heir has to go with s_start, which it would not
    // do if it had ended up among the persistent objects.
    world().LoadSceneAsync("s_other", LoadSceneMode::Single);
    RunFrames(1);
    EXPECT_FALSE(LeavesHeir::heir) << "it belongs to s_start, which went";
}

}  // namespace
}  // namespace Engine
