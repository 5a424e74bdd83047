#include "platform/core/Singleton.h"

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

template <SingletonPolicy Policy>
class Probe : public SingletonComponent<Probe<Policy>, Policy> {
public:
    int awakened = 0;
    static inline int destroyed = 0;

protected:
    void OnSingletonAwake() override { ++awakened; }
    void OnSingletonDestroy() override { ++destroyed; }
};

using SingletonTest = Testing::WorldTest;

template <SingletonPolicy Policy>
void ExpectPolicy(World& world, const std::function<void()>& runFrame, bool secondHolds, bool firstSurvives) {
    Probe<Policy>::destroyed = 0;
    GameObject& first = world.CreateObject("first");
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
    RunFrames(3);
    ASSERT_NE(Probe<SingletonPolicy::KeepFirst>::Instance(), nullptr);
    RestartWorld();
    EXPECT_EQ(Probe<SingletonPolicy::KeepFirst>::Instance(), nullptr);
}

}  // namespace
}  // namespace Engine
