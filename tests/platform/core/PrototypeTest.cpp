/*
 * Tests the dormant prototype a world builds from a template, so that authored components can be
 * read or used as the source of an instance. The fixture's template yields a root and a child,
 * both carrying a component that counts its Awake calls. The tests fetch the root's component
 * through TemplateComponent, then instantiate, release or destroy it and check what the world
 * still holds.
 */
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// Counts the hooks it hears and carries one authored field.
struct Probe : Component {
    // Static, so the count outlives a test; without the fixture's reset, earlier tests would leak
    // into the totals.
    static inline int awakened = 0;
    int authored = 0;
    void Awake() override { ++awakened; }
};

class PrototypeTest : public Testing::WorldTest {
protected:
    PrototypeTest() { Probe::awakened = 0; }
    // The two values differ so that reading 7 proves the root's component was returned and not the
    // child's, which holds 8.
    TemplatePtr source = MakeTemplate("PRB_Probe", [](GameObject& root) {
        root.AddComponent<Probe>().authored = 7;
        GameObject::Create("Child", &root.transform()).AddComponent<Probe>().authored = 8;
    });
};

TEST_F(PrototypeTest, TheComponentOfATemplateIsReadWithoutWakingOrShowingUp) {
    Probe* authored = TemplateComponent<Probe>(source);
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->authored, 7);
    EXPECT_EQ(TemplateComponent<Probe>(source), authored);  // built once
    // Gives a merely postponed Awake time to run, so the zero below means dormant and not just
    // early.
    RunFrames(2);
    EXPECT_EQ(Probe::awakened, 0);
    EXPECT_FALSE(authored->gameObject().activeInHierarchy());
    EXPECT_EQ(world().Find("PRB_Probe", true), nullptr);
    EXPECT_EQ(world().Find("Child", true), nullptr);
    EXPECT_TRUE(world().FindObjectsOfType<Probe>(true).empty());
    EXPECT_EQ(TemplateComponent<Probe>(nullptr), nullptr);
}

TEST_F(PrototypeTest, InstantiatingFromATemplatesComponentBuildsTheTemplate) {
    Probe* authored = TemplateComponent<Probe>(source);
    GameObject& parent = GameObject::Create("Parent");
    Probe* made = Instantiate(*authored, &parent.transform());
    ASSERT_NE(made, nullptr);
    EXPECT_NE(made, authored);
    EXPECT_EQ(made->transform().parent(), &parent.transform());
    EXPECT_EQ(Probe::awakened, 2);  // the instance and its child, not the prototype

    // A component that is not on a prototype's root names no template.
    EXPECT_EQ(Instantiate(*made), nullptr);
    Probe* child = authored->transform().Find("Child")->gameObject().GetComponent<Probe>();
    EXPECT_EQ(Instantiate(*child), nullptr);
}

TEST_F(PrototypeTest, ReleasedOrUnusedPrototypesGoAtTheEndOfTheFrame) {
    Ref<Probe> first(TemplateComponent<Probe>(source));
    world().ReleasePrototype(*source);
    EXPECT_TRUE(first);  // still readable this frame
    RunFrames(1);
    EXPECT_FALSE(first);
    Probe* again = TemplateComponent<Probe>(source);
    ASSERT_NE(again, nullptr);

    // Held only by the store: swept; held by anyone else: kept.
    TemplatePtr loose = MakeTemplate("Loose", [](GameObject& root) { root.AddComponent<Probe>(); });
    Ref<Probe> looseProbe(TemplateComponent<Probe>(loose));
    // Drops the test's own handle, while the fixture still holds source; hence the sweep counts 1
    // and not 2.
    loose.reset();
    EXPECT_EQ(world().UnloadUnusedAssets(), 1u);
    RunFrames(1);
    EXPECT_FALSE(looseProbe);
    EXPECT_TRUE(Ref<Probe>(again));
}

TEST_F(PrototypeTest, ADestroyedPrototypeIsBuiltAgainAndNamesNoTemplate) {
    Probe* authored = TemplateComponent<Probe>(source);
    GameObject& root = authored->gameObject();
    // Goes past ReleasePrototype and destroys the root directly, so the next TemplateComponent
    // call has to run the builder again, which brings the 7 back.
    world().DestroyImmediate(root);
    Probe* rebuilt = TemplateComponent<Probe>(source);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_EQ(rebuilt->authored, 7);
    EXPECT_EQ(world().TemplateOf(rebuilt->gameObject()), source);
}

}  // namespace
}  // namespace Engine
