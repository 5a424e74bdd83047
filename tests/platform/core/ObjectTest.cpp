/*
 * Runs worlds through frames to pin down the object model: hook order, templates, destruction,
 * hierarchy, layers and failing hooks. Small component types record, throw or destroy from their
 * hooks, and the tests compare the outcome with an expected sequence or with the objects left
 * alive. Destroy waits for the end of the frame, while DestroyImmediate normally acts at once, and
 * many expectations turn on that difference. Thrower and Wrecker are steered by static fields that
 * outlive a test, so a test that sets them clears them at its end.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Awaitables.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

using ObjectTest = Testing::WorldTest;

// Counts its hooks, and the children it saw when it woke.
struct Probe : Component {
    // Null means that nothing is recorded. On an active object Awake and OnEnable run before a
    // test can set this pointer, so they go unrecorded there.
    std::vector<std::string>* events = nullptr;
    // Shows whether the hierarchy below the object was complete when Awake ran.
    size_t childrenAtAwake = 0;
    std::string tag;
    void Note(const char* hook) {
        if (events)
            events->push_back(tag + hook);
    }
    void Awake() override {
        childrenAtAwake = transform().childCount();
        Note("Awake");
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
};

TEST_F(ObjectTest, LifecycleHooksRunInOrder) {
    std::vector<std::string> events;
    auto& probe = GameObject::Create("a").AddComponent<Probe>();
    probe.events = &events;  // Awake and OnEnable ran inside AddComponent, before this line
    RunFrames(1);
    // Switching off and on gives OnDisable and OnEnable at once, but no second Start.
    probe.gameObject().SetActive(false);
    probe.gameObject().SetActive(true);
    // The pause is a notification: the frame run after it still calls Update, as the expected list
    // shows.
    world().SetApplicationPaused(true);
    // The destroy is deferred, so the coming frame calls Update once more before OnDisable and
    // OnDestroy.
    world().Destroy(probe.gameObject());
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Update", "OnDisable", "OnEnable", "Pause", "Update",
                                                "OnDisable", "OnDestroy"}));
}

TEST_F(ObjectTest, TemplateWakesOnlyOnceTheWholeTreeIsBuilt) {
    std::vector<std::string> events;
    auto source = MakeTemplate("Popup", [&](GameObject& root) {
        // Awake is held back during the build, so the pointer set on the next line is in place in
        // time and Awake is recorded, unlike in the test above.
        auto& probe = root.AddComponent<Probe>();
        probe.events = &events;
        probe.tag = "root.";
        auto& hidden = GameObject::Create("Hidden", &root.transform());
        // Switched off before its component is added, so this Probe sleeps on after the rest of
        // the template has woken.
        hidden.SetActive(false);
        auto& inner = hidden.AddComponent<Probe>();
        inner.events = &events;
        inner.tag = "hidden.";
        EXPECT_TRUE(events.empty()) << "nothing wakes while the template is being built";
    });
    GameObject& made = Instantiate(source);
    EXPECT_EQ(events, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
    // The inactive child counts too. Had the root woken as soon as its Probe was added, it would
    // have seen no children.
    EXPECT_EQ(made.GetComponent<Probe>()->childrenAtAwake, 1u);
    made.transform().Find("Hidden")->gameObject().SetActive(true);
    // The sleeping Probe wakes with its first activation, and OnEnable is the last of its hooks to
    // run.
    EXPECT_EQ(events.back(), "hidden.OnEnable");
    EXPECT_EQ(world().Find("Hidden"), &made.transform().GetChild(0)->gameObject());
    world().DestroyImmediate(made);  // the probes write into `events`, which dies with this test
}

TEST_F(ObjectTest, HandlesReadNullOnceTheObjectIsDestroyedAndDestroyTwiceIsHarmless) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    Ref<GameObject> parentRef(parent), childRef(child);
    Ref<Probe> probe(child.AddComponent<Probe>());
    world().Destroy(parent);
    // The second request arrives while the first is still pending, so the same object is asked for
    // twice within one batch.
    world().Destroy(parent);
    EXPECT_TRUE(parentRef) << "destroy takes effect at the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    // The handle to the component goes null as well, since the component dies with the child and
    // the child with its parent.
    EXPECT_FALSE(probe);
    EXPECT_EQ(world().ObjectCount(), 0u);
}

// A component's flow, bound to it through its destroy token. The flow keeps its state apart from
// the component, which is gone by the time the cancellation reaches the flow.
struct FlowState {
    int polls = 0;
    bool canceled = false;
};

// Both parameters are taken by value, so the coroutine owns them and the state can still be
// written after the component is gone.
Task<void> Poll(std::shared_ptr<FlowState> state, CancellationToken token) {
    try {
        while (true) {
            // The loop has no exit of its own: a cancellation is thrown out of this await and ends
            // in the catch below.
            co_await NextFrame(token);
            ++state->polls;
        }
    } catch (const OperationCanceledException&) {
        state->canceled = true;
    }
}

struct Poller : Component {
    std::shared_ptr<FlowState> state = std::make_shared<FlowState>();
    // Nobody awaits the flow, so Forget lets it run by itself and the token is what ends it.
    void Start() override { Forget(Poll(state, destroyCancellationToken())); }
};

TEST_F(ObjectTest, WorkBoundToADestroyedComponentStops) {
    GameObject& o = GameObject::Create("poller");
    // The shared pointer is copied out here because the component will no longer exist when the
    // state is checked.
    std::shared_ptr<FlowState> state = o.AddComponent<Poller>().state;
    RunFrames(3);
    // Three frames give two polls: Start launches the flow in the first frame, and it resumes once
    // in the second and once in the third.
    EXPECT_EQ(state->polls, 2);
    world().Destroy(o);
    RunFrames(1);  // the destroy takes effect at the end of this frame
    // Read after the frame of the destroy, because the flow may still be polled in that frame
    // before the destroy takes effect.
    const int pollsWhenDestroyed = state->polls;
    // These extra frames would raise the count if the flow were still running.
    RunFrames(3);
    EXPECT_TRUE(state->canceled);
    EXPECT_EQ(state->polls, pollsWhenDestroyed);
}

TEST_F(ObjectTest, FindSearchesInactiveObjectsOnlyWhenAsked) {
    GameObject& root = GameObject::Create("root");
    GameObject& hidden = GameObject::Create("needle", &root.transform());
    hidden.SetActive(false);
    EXPECT_EQ(world().Find("needle"), nullptr);
    EXPECT_EQ(world().Find("needle", true), &hidden);
    EXPECT_FALSE(hidden.activeInHierarchy());
    hidden.SetActive(true);
    // An inactive parent leaves the child's own flag alone, so activeSelf stays true while
    // activeInHierarchy turns false.
    root.SetActive(false);
    EXPECT_TRUE(hidden.activeSelf());
    EXPECT_FALSE(hidden.activeInHierarchy());
}

TEST_F(ObjectTest, TransformsComposeThroughTheHierarchy) {
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().localScale = {2, 2, 2};
    child.transform().localPosition = {1, 1, 0};
    // The child's position is scaled first and then moved: x is 10 + 2 * 1 = 12 and y is 0 + 2 * 1
    // = 2.
    Vector3 p = child.transform().position();
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 2);
    // Passing true keeps the place in the world: with no parent left, the local values take over
    // the former world position 12 and scale 2.
    child.transform().SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(child.transform().localPosition.x, 12);
    EXPECT_FLOAT_EQ(child.transform().localScale.x, 2);

    GameObject& list = GameObject::Create("list");
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, &list.transform());
    // The order a, b, c becomes c, a, b, which puts b at index 2.
    list.transform().Find("c")->SetAsFirstSibling();
    EXPECT_EQ(list.transform().GetChild(0)->gameObject().name(), "c");
    EXPECT_EQ(list.transform().Find("b")->GetSiblingIndex(), 2);
}

TEST_F(ObjectTest, LayersByNameAndNumber) {
    GameObject& o = GameObject::Create("o");
    o.SetLayer("UI");
    EXPECT_EQ(o.layer(), 5);
    // An unknown name leaves the layer as it was, here 5, instead of falling back to a default.
    o.SetLayer("NoSuchLayer");
    EXPECT_EQ(o.layer(), 5);
    world().DefineLayer(8, "Hero");
    EXPECT_EQ(world().NameToLayer("Hero"), 8);
    EXPECT_EQ(world().LayerToName(0), "Default");
}

// --- Failures and re-entrant destroys ------------------------------------------------------------

// Throws from the hook named in `failing`, with a std exception or (when `foreign`) something else.
struct Thrower : Component {
    // Static because Awake and OnEnable run inside AddComponent, before a test could set a field
    // of the instance.
    static inline std::string failing;
    static inline bool foreign = false;
    void Fail(const char* hook) {
        // An empty name matches no hook, so clearing it switches the failures off.
        if (failing != hook)
            return;
        if (foreign)
            throw 7;
        throw std::runtime_error(std::string(hook) + " broke");
    }
    void Awake() override { Fail("Awake"); }
    void OnEnable() override { Fail("OnEnable"); }
    void Start() override { Fail("Start"); }
    void Update() override { Fail("Update"); }
    void LateUpdate() override { Fail("LateUpdate"); }
    void OnDisable() override { Fail("OnDisable"); }
    void OnDestroy() override { Fail("OnDestroy"); }
};

// Placed on an unrelated object, its counts tell whether a failure elsewhere cost it a frame.
struct Ticker : Component {
    int updates = 0;
    int lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};

bool HasLineWith(const Log::Capture& log, std::initializer_list<std::string_view> fragments) {
    for (const std::string& line : log.Lines()) {
        bool all = true;
        // The fragments must share one line; finding them spread over several lines does not
        // count.
        for (std::string_view fragment : fragments)
            all = all && line.find(fragment) != std::string::npos;
        if (all)
            return true;
    }
    return false;
}

TEST_F(ObjectTest, AFailingHookIsLoggedWithItsObjectsPathAndTheFrameGoesOn) {
    for (const char* hook :
         {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"}) {
        for (bool foreign : {false, true}) {
            SCOPED_TRACE(std::string(hook) + (foreign ? " (not a std exception)" : ""));
            log().Clear();
            Thrower::failing = hook;
            Thrower::foreign = foreign;
            GameObject& root = GameObject::Create("Root");
            // With "Awake" or "OnEnable" as the failing hook the exception is thrown inside this
            // AddComponent call and must not escape from it.
            GameObject::Create("Child", &root.transform()).AddComponent<Thrower>();
            Ref<Ticker> ticker(GameObject::Create("Other").AddComponent<Ticker>());
            Ref<GameObject> neighbour(GameObject::Create("Neighbour"));
            // These frames reach Start, Update and LateUpdate. The toggling below reaches
            // OnDisable and OnEnable, and the destroy reaches OnDestroy, so one sequence serves
            // the whole list of hooks.
            RunFrames(2);
            root.SetActive(false);
            root.SetActive(true);
            world().Destroy(root);  // in one batch with the neighbour: both go
            world().Destroy(*neighbour);
            RunFrames(1);
            EXPECT_TRUE(
                HasLineWith(log(), {hook, "\"Root/Child\"", foreign ? "not a std::exception" : "broke"}))
                << testing::PrintToString(log().Lines());
            ASSERT_TRUE(ticker);
            // Two frames and then one more make three updates, so no frame was cut short by the
            // failure.
            EXPECT_EQ(ticker->updates, 3);
            EXPECT_EQ(ticker->lates, 3);
            EXPECT_FALSE(neighbour);
            // Root, Child and Neighbour are gone and the ticker's object is left. It is destroyed
            // below so that the next round starts with an empty world.
            EXPECT_EQ(world().ObjectCount(), 1u);
            world().DestroyImmediate(ticker->gameObject());
        }
    }
    Thrower::failing.clear();
}

// Destroys its own object at once from the hook named in `failing`, then throws.
struct Wrecker : Component {
    static inline std::string failing;
    void Wreck(const char* hook) {
        if (failing != hook)
            return;
        GetWorld().DestroyImmediate(gameObject());
        // The name points to a string literal, so building the message reads nothing from the
        // component that was just destroyed.
        throw std::runtime_error(std::string(hook) + " wrecked");
    }
    void Update() override { Wreck("Update"); }
    void LateUpdate() override { Wreck("LateUpdate"); }
    void OnApplicationPause(bool) override { Wreck("OnApplicationPause"); }
};

Routine WreckInAStep(GameObject& host) {
    // StartCoroutine runs the routine up to this yield. The destroy then happens in a step that
    // the frame runs, not inside the StartCoroutine call.
    co_yield nullptr;
    World::Current().DestroyImmediate(host);
    throw std::runtime_error("step wrecked");
}

Routine WreckInAWait(GameObject& host) {
    // The exception comes from the condition, which is evaluated on behalf of the waiting routine,
    // and not from the routine's own body. That is why it is logged with different words.
    co_yield WaitUntilTrue{[&host]() -> bool {
        World::Current().DestroyImmediate(host);
        throw std::runtime_error("wait wrecked");
    }};
}

// The failure line of a hook or routine step that destroyed its own object is made of what was
// taken before the call: the freed component is never read (with pooled memory its block is
// another object's by then). The tsan preset runs this with pooled memory.
TEST_F(ObjectTest, AHookThatDestroysItsOwnObjectAndThenThrowsIsLoggedWithoutTouchingIt) {
    struct Case {
        const char* hook;
        std::function<void(Wrecker&)> run;
        const char* line;
    };
    const Case cases[] = {
        {"Update", [&](Wrecker&) { RunFrames(1); },
         "Update of Wrecker (destroyed meanwhile) failed: Update wrecked"},
        {"LateUpdate", [&](Wrecker&) { RunFrames(1); },
         "LateUpdate of Wrecker (destroyed meanwhile) failed: LateUpdate wrecked"},
        {"OnApplicationPause", [&](Wrecker&) { world().SetApplicationPaused(true); },
         "OnApplicationPause of Wrecker (destroyed meanwhile) failed: OnApplicationPause wrecked"},
        {"routine step",
         [&](Wrecker& host) {
             host.StartCoroutine(WreckInAStep(host.gameObject()));
             RunFrames(1);
         },
         "routine on an object destroyed meanwhile failed: step wrecked"},
        {"routine wait",
         [&](Wrecker& host) {
             host.StartCoroutine(WreckInAWait(host.gameObject()));
             RunFrames(1);
         },
         "the wait condition of a routine on an object destroyed meanwhile failed: wait wrecked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hook);
        log().Clear();
        // The cases share one world, so a pause left by an earlier case is lifted before the next
        // begins.
        world().SetApplicationPaused(false);
        // Cleared so that the Wrecker gets through the first frame below unharmed.
        Wrecker::failing.clear();
        GameObject& root = GameObject::Create("Root");
        Wrecker& wrecker = GameObject::Create("Wrecker", &root.transform()).AddComponent<Wrecker>();
        Ref<Ticker> ticker(GameObject::Create("Other").AddComponent<Ticker>());
        RunFrames(1);
        // A handle is needed because the plain reference is no longer usable once the case has
        // run.
        Ref<GameObject> host(wrecker.gameObject());
        // The two routine cases set a name that matches no hook, so there the routine alone does
        // the damage.
        Wrecker::failing = c.hook;
        c.run(wrecker);
        EXPECT_FALSE(host);
        EXPECT_TRUE(log().Contains(c.line)) << testing::PrintToString(log().Lines());
        RunFrames(1);
        ASSERT_TRUE(ticker) << "the frame went on";
        // The first frame and the last one give at least two updates. Cases that run a frame of
        // their own reach three, but the pause case runs none, hence the lower bound.
        EXPECT_GE(ticker->updates, 2);
        world().DestroyImmediate(root);
        world().DestroyImmediate(ticker->gameObject());
    }
    Wrecker::failing.clear();
}

// Runs what a test gives it from its OnDisable and OnDestroy.
struct Reactor : Component {
    // An unset function does nothing, so a test can act from one hook and leave the other quiet.
    std::function<void()> onDisable;
    std::function<void()> onDestroy;
    void OnDisable() override {
        if (onDisable)
            onDisable();
    }
    void OnDestroy() override {
        if (onDestroy)
            onDestroy();
    }
};

TEST_F(ObjectTest, DestroysReparentingAndCreationFromTheHooksOfATreeBeingDestroyedAreSafe) {
    // "Dying" (with a child "Part") is destroyed; its own Reactor or its part's acts from its hooks.
    // "Outside" is another root. The names still alive a frame later:
    struct Case {
        const char* name;
        bool onPart;
        bool inDestroy;  // from OnDestroy, else from OnDisable
        std::function<void(GameObject& dying, GameObject& part, GameObject& outside)> act;
        std::vector<std::string> alive;
    };
    // Asks for world() at the time of the call, because the world is restarted between the runs
    // below.
    auto destroyImmediate = [this](GameObject& o) { world().DestroyImmediate(o); };
    const std::vector<Case> cases = {
        {"immediate destroy of a part",
         false,
         false,
         [&](GameObject&, GameObject& part, GameObject&) { destroyImmediate(part); },
         {"Outside"}},
        {"immediate destroy of the root from a part",
         true,
         false,
         [&](GameObject& dying, GameObject&, GameObject&) { destroyImmediate(dying); },
         {"Outside"}},
        {"immediate destroy of itself",
         false,
         true,
         [&](GameObject& dying, GameObject&, GameObject&) { destroyImmediate(dying); },
         {"Outside"}},
        {"immediate destroy of another root",
         false,
         true,
         [&](GameObject&, GameObject&, GameObject& outside) { destroyImmediate(outside); },
         {}},
        {"destroy of another root",
         true,
         true,
         [&](GameObject&, GameObject&, GameObject& outside) { world().Destroy(outside); },
         {}},
        {"a part leaves the tree",
         false,
         false,
         [&](GameObject&, GameObject& part, GameObject& outside) {
             // Moving away does not save the part: Outside alone survives, and it must end with no
             // children.
             part.transform().SetParent(&outside.transform());
         },
         {"Outside"}},
        {"another root joins the tree",
         true,
         true,
         [&](GameObject& dying, GameObject&, GameObject& outside) {
             // The reverse move does not drag Outside down: it must survive although it was
             // attached to a dying object.
             outside.transform().SetParent(&dying.transform());
         },
         {"Outside"}},
        {"a child is created under it",
         false,
         true,
         [&](GameObject& dying, GameObject&, GameObject&) {
             // An object created under a dying parent must not outlive it, so "Late" is absent
             // from the expected names.
             GameObject::Create("Late", &dying.transform()).AddComponent<Probe>();
         },
         {"Outside"}},
        {"a root is created",
         true,
         false,
         [&](GameObject&, GameObject&, GameObject&) { GameObject::Create("Orphan"); },
         {"Orphan", "Outside"}},
    };
    for (const Case& c : cases) {
        for (bool immediate : {true, false}) {
            SCOPED_TRACE(std::string(c.name) +
                         (immediate ? ", destroyed at once" : ", destroyed at the frame's end"));
            // A new world for each run, so that survivors of one case are not counted in the next.
            RestartWorld();
            GameObject& dying = GameObject::Create("Dying");
            GameObject& part = GameObject::Create("Part", &dying.transform());
            GameObject& outside = GameObject::Create("Outside");
            Reactor& reactor = (c.onPart ? part : dying).AddComponent<Reactor>();
            // The closure refers to variables of this pass of the loop, which is enough because
            // the tree with the Reactor dies before the pass ends.
            std::function<void()> act = [&] { c.act(dying, part, outside); };
            (c.inDestroy ? reactor.onDestroy : reactor.onDisable) = act;
            if (immediate) {
                world().DestroyImmediate(dying);
            } else {
                world().Destroy(dying);
            }
            // Needed in both variants: it carries out the deferred destroy of "Dying" as well as
            // any that a hook requested along the way.
            RunFrames(1);
            std::vector<std::string> alive;
            for (const char* name : {"Dying", "Part", "Outside", "Late", "Orphan"}) {
                // Inactive objects are included, or a leftover that had merely been switched off
                // would go unnoticed.
                if (world().Find(name, true))
                    alive.push_back(name);
            }
            // Sorted because the names were collected in the order of the list above, while the
            // expected names are alphabetical.
            std::sort(alive.begin(), alive.end());
            EXPECT_EQ(alive, c.alive);
            // The count also catches an object that the world still holds but that can no longer
            // be found by name.
            EXPECT_EQ(world().ObjectCount(), c.alive.size());
            if (GameObject* survivor = world().Find("Outside", true)) {
                EXPECT_EQ(survivor->transform().childCount(), 0u);
            }
        }
    }
}

// Destroys its own object at once from Awake, or from its own (component) destroy.
struct SelfDestroyer : Component {
    int value = 0;
    // Chooses the hook that acts: false destroys from Awake, true from OnDestroy. It has to be set
    // before Awake runs to have that effect.
    bool inDestroy = false;
    void Awake() override {
        if (!inDestroy)
            GetWorld().DestroyImmediate(gameObject());
    }
    void OnDestroy() override {
        if (inDestroy)
            GetWorld().DestroyImmediate(gameObject());
    }
};

TEST_F(ObjectTest, ImmediateDestroysFromAwakeOrAComponentsDestroyTakeEffectAtTheFramesEnd) {
    GameObject& object = GameObject::Create("object");
    Ref<GameObject> ref(object);
    // Awake runs inside this call and asks for the object to be destroyed at once. The request
    // must be put off, or the reference returned here would be dead on arrival.
    SelfDestroyer& added = object.AddComponent<SelfDestroyer>();
    added.value = 1;  // the component AddComponent gave back is still there
    EXPECT_TRUE(object.IsDestroying());

    auto source = MakeTemplate("Popup", [](GameObject& root) {
        // Here the request comes while the template wakes. It concerns the inner object alone, so
        // the root of the template stays.
        GameObject::Create("inner", &root.transform()).AddComponent<SelfDestroyer>();
    });
    GameObject& made = Instantiate(source);
    Ref<GameObject> madeRef(made);
    EXPECT_TRUE(made.transform().GetChild(0)->gameObject().IsDestroying());

    GameObject& host = GameObject::Create("host");
    Ref<GameObject> hostRef(host);
    // Built through a template because that delays Awake until the flag is set; added directly,
    // the component would destroy its object from Awake.
    auto holder = [](GameObject& root) { root.AddComponent<SelfDestroyer>().inDestroy = true; };
    Instantiate(MakeTemplate("Holder", holder), &host.transform());
    // Destroys just the component. Its OnDestroy then asks for the whole object, and the single
    // frame below must complete both.
    world().Destroy(*host.transform().GetChild(0)->gameObject().GetComponent<SelfDestroyer>());
    RunFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(madeRef);
    EXPECT_EQ(made.transform().childCount(), 0u);
    EXPECT_TRUE(hostRef);
    EXPECT_EQ(host.transform().childCount(), 0u);
    // The template's root and the host remain; the first object, the inner one and the holder are
    // gone.
    EXPECT_EQ(world().ObjectCount(), 2u);
}

// Deactivates another object from its OnEnable.
struct Switcher : Component {
    GameObject* target = nullptr;
    void OnEnable() override {
        if (target)
            target->SetActive(false);
    }
};

TEST_F(ObjectTest, AwakeRunsOnlyOnAnActiveObject) {
    std::vector<std::string> events;
    // Both children wake with their parent's activation, unless the first turns the second off.
    GameObject& parent = GameObject::Create("parent");
    // Inactive from the start, so the components added below stay asleep until their target and
    // event list have been set.
    parent.SetActive(false);
    GameObject& first = GameObject::Create("first", &parent.transform());
    GameObject& second = GameObject::Create("second", &parent.transform());
    // This child comes before the second one, so its OnEnable switches the second off before that
    // one's turn to wake.
    first.AddComponent<Switcher>().target = &second;
    Probe& probe = second.AddComponent<Probe>();
    probe.events = &events;
    parent.SetActive(true);
    // Not even Awake may be recorded, as the second child was inactive again when its turn came.
    EXPECT_TRUE(events.empty()) << testing::PrintToString(events);

    // An object made active while a template is built wakes with the template.
    second.SetActive(true);
    // Drops what the second child recorded on waking, leaving the list for the late Probe alone.
    events.clear();
    GameObject& waiting = GameObject::Create("waiting");
    waiting.SetActive(false);
    Probe& late = waiting.AddComponent<Probe>();
    late.events = &events;
    late.tag = "late.";
    Instantiate(MakeTemplate("Opener", [&](GameObject&) { waiting.SetActive(true); }));
    EXPECT_EQ(events, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    // Both trees are destroyed while the list still exists, because their probes write to it from
    // OnDisable and OnDestroy.
    world().DestroyImmediate(parent);
    world().DestroyImmediate(waiting);
}

// The frame steps only what a component type overrides; an override counts however it is declared.
struct Counts {
    int starts = 0, updates = 0, lates = 0, pauses = 0;
};
struct PublicHooks : Component {
    Counts counts;
    void Start() override { ++counts.starts; }
    void Update() override { ++counts.updates; }
    void LateUpdate() override { ++counts.lates; }
    void OnApplicationPause(bool) override { ++counts.pauses; }
};
// Private overrides cannot be named from outside the class, so finding out what a type overrides
// must not depend on access.
struct PrivateHooks : Component {
    Counts counts;

private:
    void Start() override { ++counts.starts; }
    void Update() override { ++counts.updates; }
    void LateUpdate() override { ++counts.lates; }
    void OnApplicationPause(bool) override { ++counts.pauses; }
};
// Declares no hook itself; the overrides of its base class must count for it too.
struct InheritedHooks : PrivateHooks {};
// Overrides a single hook, and a protected one, to show that Start runs without an Update beside
// it.
struct StartOnly : Component {
    Counts counts;

protected:
    void Start() override { ++counts.starts; }
};

TEST_F(ObjectTest, EveryOverriddenHookRunsHoweverItIsDeclared) {
    GameObject& o = GameObject::Create("o");
    // These pointers reach into components while more are added to the same object, so adding one
    // must not move the others.
    const Counts* counts[] = {&o.AddComponent<PublicHooks>().counts, &o.AddComponent<PrivateHooks>().counts,
                              &o.AddComponent<InheritedHooks>().counts};
    const Counts& startOnly = o.AddComponent<StartOnly>().counts;
    RunFrames(3);
    world().SetApplicationPaused(true);
    for (const Counts* c : counts) {
        // Start runs once however many frames follow, while Update and LateUpdate run once in each
        // of the three frames.
        EXPECT_EQ(c->starts, 1);
        EXPECT_EQ(c->updates, 3);
        EXPECT_EQ(c->lates, 3);
        EXPECT_EQ(c->pauses, 1);
    }
    EXPECT_EQ(startOnly.starts, 1);
}

}  // namespace
}  // namespace Engine
