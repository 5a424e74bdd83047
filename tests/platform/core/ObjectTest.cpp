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
    std::vector<std::string>* events = nullptr;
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
    probe.gameObject().SetActive(false);
    probe.gameObject().SetActive(true);
    world().SetApplicationPaused(true);
    world().Destroy(probe.gameObject());
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Start", "Update", "OnDisable", "OnEnable", "Pause", "Update",
                                                "OnDisable", "OnDestroy"}));
}

TEST_F(ObjectTest, TemplateWakesOnlyOnceTheWholeTreeIsBuilt) {
    std::vector<std::string> events;
    auto source = MakeTemplate("Popup", [&](GameObject& root) {
        auto& probe = root.AddComponent<Probe>();
        probe.events = &events;
        probe.tag = "root.";
        auto& hidden = GameObject::Create("Hidden", &root.transform());
        hidden.SetActive(false);
        auto& inner = hidden.AddComponent<Probe>();
        inner.events = &events;
        inner.tag = "hidden.";
        EXPECT_TRUE(events.empty()) << "nothing wakes while the template is being built";
    });
    GameObject& made = Instantiate(source);
    EXPECT_EQ(events, (std::vector<std::string>{"root.Awake", "root.OnEnable"}));
    EXPECT_EQ(made.GetComponent<Probe>()->childrenAtAwake, 1u);
    made.transform().Find("Hidden")->gameObject().SetActive(true);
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
    world().Destroy(parent);
    EXPECT_TRUE(parentRef) << "destroy takes effect at the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(probe);
    EXPECT_EQ(world().ObjectCount(), 0u);
}

// A component's flow, bound to it through its destroy token. The flow keeps its state apart from
// the component, which is gone by the time the cancellation reaches the flow.
struct FlowState {
    int polls = 0;
    bool canceled = false;
};

Task<void> Poll(std::shared_ptr<FlowState> state, CancellationToken token) {
    try {
        while (true) {
            co_await NextFrame(token);
            ++state->polls;
        }
    } catch (const OperationCanceledException&) {
        state->canceled = true;
    }
}

struct Poller : Component {
    std::shared_ptr<FlowState> state = std::make_shared<FlowState>();
    void Start() override { Forget(Poll(state, destroyCancellationToken())); }
};

TEST_F(ObjectTest, WorkBoundToADestroyedComponentStops) {
    GameObject& o = GameObject::Create("poller");
    std::shared_ptr<FlowState> state = o.AddComponent<Poller>().state;
    RunFrames(3);
    EXPECT_EQ(state->polls, 2);
    world().Destroy(o);
    RunFrames(1);  // the destroy takes effect at the end of this frame
    const int pollsWhenDestroyed = state->polls;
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
    Vector3 p = child.transform().position();
    EXPECT_FLOAT_EQ(p.x, 12);
    EXPECT_FLOAT_EQ(p.y, 2);
    child.transform().SetParent(nullptr, true);
    EXPECT_FLOAT_EQ(child.transform().localPosition.x, 12);
    EXPECT_FLOAT_EQ(child.transform().localScale.x, 2);

    GameObject& list = GameObject::Create("list");
    for (const char* name : {"a", "b", "c"})
        GameObject::Create(name, &list.transform());
    list.transform().Find("c")->SetAsFirstSibling();
    EXPECT_EQ(list.transform().GetChild(0)->gameObject().name(), "c");
    EXPECT_EQ(list.transform().Find("b")->GetSiblingIndex(), 2);
}

TEST_F(ObjectTest, LayersByNameAndNumber) {
    GameObject& o = GameObject::Create("o");
    o.SetLayer("UI");
    EXPECT_EQ(o.layer(), 5);
    o.SetLayer("NoSuchLayer");
    EXPECT_EQ(o.layer(), 5);
    world().DefineLayer(8, "Hero");
    EXPECT_EQ(world().NameToLayer("Hero"), 8);
    EXPECT_EQ(world().LayerToName(0), "Default");
}

}  // namespace
}  // namespace Engine
