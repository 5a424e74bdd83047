/*
 * Tests PoolManager, which keeps ready-made instances of templates as its children and hands them
 * out by component type. The fixture boots an empty scene with the startup hook in place, so the
 * manager exists before a test body runs. Instances are cached inactive, become active when taken,
 * and are free again once their object is deactivated. Further tests cover clearing, instances
 * destroyed from outside, a pool cleared during creation and a request for the wrong component.
 */
#include "framework/pools/PoolManager.h"

#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Brennic::External {
namespace {

using Engine::GameObject;

// Has no behaviour; it only gives pooled instances a component type to be asked for by.
struct Marker : Engine::Component {};

class PoolManagerTest : public Engine::Testing::WorldTest {
protected:
    // The scene and the hook are registered before Boot, because the hook creates the manager
    // during startup.
    PoolManagerTest() {
        world().RegisterScene("s_empty", [] {});
        PoolManager::AddStartupHook(world());
        world().Boot("s_empty");
        RunFrames(1);
    }
    PoolManager& pools() { return *PoolManager::Instance(); }
    static Engine::TemplatePtr MarkerTemplate(std::string name) {
        return Engine::MakeTemplate(std::move(name), [](GameObject& root) { root.AddComponent<Marker>(); });
    }
    Engine::TemplatePtr spark = MarkerTemplate("Spark");
    Engine::TemplatePtr smoke = MarkerTemplate("Spark");  // a copy: a pool of its own
};

TEST_F(PoolManagerTest, TheHookMakesOnePersistentHolder) {
    ASSERT_NE(PoolManager::Instance(), nullptr);
    EXPECT_EQ(pools().gameObject().name(), "[General] Pool Manager");
    EXPECT_EQ(&pools().gameObject().scene(), &world().persistentScene());
}

TEST_F(PoolManagerTest, CachedFillsUpToTheNumberAndNeverShrinks) {
    // The number is a total, not an increment: after 5, Cached(10) adds five more, and Cached(3)
    // leaves all 10 in place.
    const struct {
        int number;
        size_t held;
    } steps[] = {{5, 5}, {5, 5}, {10, 10}, {3, 10}, {0, 10}};
    for (const auto& step : steps) {
        pools().Cached<Marker>(spark, step.number);
        EXPECT_EQ(pools().PoolSize(spark), step.held) << "after Cached(" << step.number << ")";
    }
    for (Engine::Transform* child : pools().transform().children()) {
        EXPECT_FALSE(child->gameObject().activeSelf());
        EXPECT_NE(child->gameObject().GetComponent<Marker>(), nullptr);
    }
    // Both templates are named Spark, yet only one has a pool, so pools are told apart by template
    // and not by name.
    EXPECT_FALSE(pools().HasPool(smoke));
}

TEST_F(PoolManagerTest, TakingReusesAFreeInstanceAndGrowsOnlyWhenAllAreBusy) {
    EXPECT_EQ(pools().GetFreeObject<Marker>(spark), nullptr);  // never registered
    pools().Cached<Marker>(spark, 5);
    std::vector<Marker*> taken;
    // Taking activates an instance, so five calls use up the five cached ones, and the sixth below
    // has to grow the pool.
    for (int i = 0; i < 5; ++i)
        taken.push_back(pools().GetFreeObject<Marker>(spark));
    EXPECT_EQ(pools().PoolSize(spark), 5u);
    Marker* sixth = pools().GetFreeObject<Marker>(spark);
    ASSERT_NE(sixth, nullptr);
    EXPECT_TRUE(sixth->gameObject().activeSelf());
    EXPECT_EQ(pools().PoolSize(spark), 6u);
    EXPECT_EQ(std::count(taken.begin(), taken.end(), sixth), 0);

    // Deactivating the object is all it takes to give an instance back; the next take then returns
    // this same one.
    taken[2]->gameObject().SetActive(false);
    EXPECT_EQ(pools().GetFreeObject<Marker>(spark), taken[2]);
    EXPECT_EQ(pools().PoolSize(spark), 6u);
}

TEST_F(PoolManagerTest, ClearingOnePoolLeavesTheOthers) {
    pools().Cached<Marker>(spark, 2);
    pools().Cached<Marker>(smoke, 3);
    // A Ref turns false when its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Marker> sparkInstance(pools().GetFreeObject<Marker>(spark));
    pools().ClearCache<Marker>(spark);
    // Running a frame lets the check hold even when destruction is put off to the end of a frame.
    RunFrames(1);
    EXPECT_FALSE(sparkInstance);
    EXPECT_FALSE(pools().HasPool(spark));
    EXPECT_EQ(pools().GetFreeObject<Marker>(spark), nullptr);
    EXPECT_EQ(pools().PoolSize(smoke), 3u);

    pools().ClearAllCached();
    RunFrames(1);
    EXPECT_FALSE(pools().HasPool(smoke));
    EXPECT_EQ(pools().transform().childCount(), 0u);
}

TEST_F(PoolManagerTest, AnInstanceDestroyedElsewhereDropsOutOfItsPool) {
    pools().Cached<Marker>(spark, 2);
    Marker* first = pools().GetFreeObject<Marker>(spark);
    world().DestroyImmediate(first->gameObject());
    EXPECT_EQ(pools().PoolSize(spark), 1u);
    // Takes the one instance that is left, so the size stays at 1; only the following take has to
    // create another.
    Marker* next = pools().GetFreeObject<Marker>(spark);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(pools().PoolSize(spark), 1u);
    EXPECT_NE(pools().GetFreeObject<Marker>(spark), nullptr);  // grows again, over the gap
    EXPECT_EQ(pools().PoolSize(spark), 2u);
}

// An instance whose own hooks clear its pool while it is being made leaves nothing behind.
struct Saboteur : Engine::Component {
    // Static because Awake takes no arguments and needs to know which pool to clear. It must be
    // set before the first instance is made.
    static inline Engine::TemplatePtr target;
    void Awake() override { PoolManager::Instance()->ClearCache<Saboteur>(target); }
};

TEST_F(PoolManagerTest, APoolClearedWhileAnInstanceIsMadeStaysCleared) {
    Saboteur::target =
        Engine::MakeTemplate("Saboteur", [](GameObject& root) { root.AddComponent<Saboteur>(); });
    // Asks for three, but the pool is cleared from within the creation itself. Neither the pool
    // nor a child object may remain afterwards.
    pools().Cached<Saboteur>(Saboteur::target, 3);
    EXPECT_FALSE(pools().HasPool(Saboteur::target));
    RunFrames(1);
    EXPECT_EQ(pools().transform().childCount(), 0u);
    // The static outlives the test, so the template is released here by hand.
    Saboteur::target.reset();
}

TEST_F(PoolManagerTest, AnInstanceWithoutTheKindAskedForIsLoggedAndStaysFree) {
    pools().Cached<Marker>(spark, 1);
    // A type that no template adds, so the only cached instance cannot satisfy the request.
    struct Other : Engine::Component {};
    EXPECT_EQ(pools().GetFreeObject<Other>(spark), nullptr);
    EXPECT_TRUE(log().Contains("lacks the component"));
    // With one instance in the pool, a successful take without growth proves that the failed
    // request left it inactive.
    EXPECT_NE(pools().GetFreeObject<Marker>(spark), nullptr);
    EXPECT_EQ(pools().PoolSize(spark), 1u);
}

}  // namespace
}  // namespace Brennic::External
