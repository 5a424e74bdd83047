/*
 * Drives a small probe system through real frames to check which components a frame system steps,
 * in what order and at which point of the frame. Each probe appends its letter to a string owned
 * by the fixture, so the string of one frame shows both who was stepped and in what order. A
 * probe's action runs inside its step, which is how the tests destroy, add or throw midway. An
 * action stays in place for later frames until it is replaced or cleared.
 */
#include "platform/core/FrameSystem.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "tests/platform/core/FrameSystemCases.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// Writes its letter into a shared log each time it is stepped, then runs its action.
struct Stepped final : Component {
    char letter = '?';
    std::string* log = nullptr;
    std::function<void()> action;
    float stepped = 0;  // seconds it has been stepped by
};

class ProbeSystem final : public FrameSystem {
public:
    explicit ProbeSystem(World& world) : FrameSystem(world, FrameStep::Animation) {}
    void Add(Stepped& probe) {
        // The cast inside holds because this Add accepts nothing but a Stepped.
        FrameSystem::Add(probe, [](Component& component, const Time& time) {
            auto& probe = static_cast<Stepped&>(component);
            probe.stepped += time.deltaTime;
            probe.log->push_back(probe.letter);
            // The action comes last: it may throw or destroy this probe, so the letter is already
            // logged and no field is read afterwards.
            if (probe.action)
                probe.action();
        });
    }
};

class FrameSystemTest : public Testing::WorldTest {
protected:
    Stepped& Make(char letter) {
        auto& probe = world().CreateObject(std::string(1, letter)).AddComponent<Stepped>();
        probe.letter = letter;
        probe.log = &log_;
        world().Get<ProbeSystem>().Add(probe);
        return probe;
    }
    std::string Frame() {
        // Cleared first, so the result holds the letters of this one frame.
        log_.clear();
        RunFrames(1);
        return log_;
    }

    std::string log_;
};

TEST_F(FrameSystemTest, StepsLiveEnabledComponentsOnceAFrameInTheOrderTheyWereAdded) {
    Stepped& a = Make('a');
    Stepped& b = Make('b');
    Stepped& c = Make('c');
    struct Case {
        const char* name;
        std::function<void()> change;
        const char* frame;
    };
    // The cases build on one another: each starts from the state its predecessor left, so they
    // cannot be reordered or run alone.
    const Case cases[] = {
        {"all three", [] {}, "abc"},
        {"b disabled", [&] { b.SetEnabled(false); }, "ac"},
        {"b enabled again, c's object inactive",
         [&] {
             b.SetEnabled(true);
             c.gameObject().SetActive(false);
         },
         "ab"},
        {"c active again", [&] { c.gameObject().SetActive(true); }, "abc"},
        {"a destroys c during the step: c is not stepped",
         [&] { a.action = [&] { world().DestroyImmediate(c.gameObject()); }; }, "ab"},
        {"b adds d during the step: d joins from the next frame",
         [&] {
             // Cleared before the next frame, because a's old action would use c, which is gone by
             // now.
             a.action = nullptr;
             b.action = [&] {
                 b.action = nullptr;
                 Make('d');
             };
         },
         "ab"},
        {"d stepped", [] {}, "abd"},
        {"a destroyed before the frame", [&] { world().DestroyImmediate(a.gameObject()); }, "bd"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        testCase.change();
        EXPECT_EQ(Frame(), testCase.frame);
    }
    // Eight frames run and b misses the second, so it collects seven deltas of 1/30 s, about
    // 0.2333.
    EXPECT_NEAR(b.stepped, 7 / 30.0f, 1e-5f);  // the scaled time of the seven frames it was enabled
}

TEST_F(FrameSystemTest, StepsBetweenUpdateAndLateUpdate) {
    Testing::ExpectSteppedBetweenUpdateAndLateUpdate(world(),
                                                     [this](GameObject& object) -> Testing::Progress {
                                                         auto& probe = object.AddComponent<Stepped>();
                                                         // The step writes through this pointer without a
                                                         // check, so it is set even though the test looks at
                                                         // the stepped time alone.
                                                         probe.log = &log_;
                                                         world().Get<ProbeSystem>().Add(probe);
                                                         // The reference stays good for as long as it is
                                                         // used: the helper destroys the watching component
                                                         // before the stepped one.
                                                         return [&probe] { return probe.stepped; };
                                                     });
}

TEST_F(FrameSystemTest, AComponentWhoseStepThrowsIsLoggedWithItsPathAndTheOthersAreStillStepped) {
    Stepped& a = Make('a');
    Make('b');
    a.action = [] { throw std::runtime_error("boom"); };
    // The letter of a is logged before its action throws, so "ab" shows that b was reached after
    // the failure.
    EXPECT_EQ(Frame(), "ab");
    EXPECT_TRUE(log().Contains("frame step of Stepped on \"a\" failed: boom"));
}

// A destroy requested earlier in the step stops the component at once; one destroyed at once by
// its own step, which then throws, is logged by its type without being read again.
TEST_F(FrameSystemTest, AComponentDestroyedDuringTheStepIsNotSteppedAndNotReadAgain) {
    Stepped& a = Make('a');
    Stepped& b = Make('b');
    Stepped& c = Make('c');
    a.action = [&] { world().Destroy(b); };
    EXPECT_EQ(Frame(), "ac");
    // The destroy took effect at the end of that frame, so the action must not run again with its
    // reference to b.
    a.action = nullptr;
    c.action = [&] {
        world().DestroyImmediate(c.gameObject());
        throw std::runtime_error("boom");
    };
    // Added after c, so its letter proves that the step goes on past the throw.
    Make('d');
    EXPECT_EQ(Frame(), "acd");
    EXPECT_TRUE(log().Contains("frame step of Stepped (destroyed meanwhile) failed: boom"))
        << testing::PrintToString(log().Lines());
    // The destroyed c has been dropped from the system, and the order of the others is unchanged.
    EXPECT_EQ(Frame(), "ad");
}

}  // namespace
}  // namespace Engine
