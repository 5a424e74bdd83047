/*
 * Flies projectiles at a target, straight or in an arc, and checks their path, their aim and when
 * their parts switch off. The flight is a coroutine of the projectile that a separate host object
 * runs: it switches the object and its parts on, moves it, then switches the model off and, after
 * any trail delay, the object. Every flight here lasts 1 s, or 30 frames, and tests count frames
 * to look at it before, at or after arrival.
 */
#include "battle/view/ProjectileObject.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Brennic::Game::View::BattleEffect {
namespace {

// Runs the flight coroutines from an object of its own, which stays active while the projectile is
// switched off or destroyed.
struct Host : Engine::Component {};

class ProjectileObjectTest : public Engine::Testing::WorldTest {
protected:
    ProjectileObjectTest() {
        host = &world().CreateObject("Host").AddComponent<Host>();
        target = &world().CreateObject("Target").transform();
        target->SetPosition(Engine::Vector3(0, 0, 10));
    }
    // Returns a projectile as it would wait in a pool: the object and its parts are off, so
    // whatever is on later was switched on by the flight. Without a trail, trailObject is left
    // unset.
    ProjectileObject& Make(bool trail, float trailDelay) {
        Engine::GameObject& object = world().CreateObject("Arrow");
        auto& projectile = object.AddComponent<ProjectileObject>();
        projectile.modelObject = &world().CreateObject("Model", &object.transform());
        projectile.modelObject->SetActive(false);
        if (trail) {
            projectile.trailObject = &world().CreateObject("Trail", &object.transform());
            projectile.trailObject->SetActive(false);
        }
        projectile.trailDelayTime = trailDelay;
        object.SetActive(false);
        return projectile;
    }

    Host* host = nullptr;
    Engine::Transform* target = nullptr;
};

TEST_F(ProjectileObjectTest, AFlightShowsItsBodyAndTrailAndSwitchesOffAsItsTrailSays) {
    struct Case {
        const char* name;
        bool trail;
        float trailDelay;
        bool arc;
        bool onAfterArrival;  // the object a moment after it arrived
        bool trailOnAfterArrival;
    };
    // Flights arrive at 1 s. The second case keeps its trail's own flag on because activeSelf does
    // not depend on the parent, which is off by then. In the third the object stays on until 1.5
    // s, so that the trail can fade.
    const Case cases[] = {
        {"no trail", false, 0, false, false, false},
        {"a trail without a delay stays on inside the switched-off object", true, 0, false, false, true},
        {"a trail that lingers", true, 0.5f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProjectileObject& projectile = Make(c.trail, c.trailDelay);
        host->StartCoroutine(c.arc ? projectile.MoveArrowType(*target, 0, 1)
                                   : projectile.MoveDirect(*target, 1));
        EXPECT_TRUE(projectile.gameObject().activeSelf());
        EXPECT_TRUE(projectile.modelObject->activeSelf());
        if (c.trail) {
            EXPECT_TRUE(projectile.trailObject->activeSelf());
        }
        RunFrames(33);  // arrived 0.1 s ago
        EXPECT_EQ(projectile.transform().position(), Engine::Vector3(0, 0, 10));
        EXPECT_FALSE(projectile.modelObject->activeSelf());
        EXPECT_EQ(projectile.gameObject().activeSelf(), c.onAfterArrival);
        if (c.trail) {
            EXPECT_EQ(projectile.trailObject->activeSelf(), c.trailOnAfterArrival);
        }
        // 48 frames in all, 1.6 s, past the longest case of 1 s flight and 0.5 s trail.
        RunFrames(15);
        EXPECT_FALSE(projectile.gameObject().activeSelf()) << "free for its pool again";
    }
}

TEST_F(ProjectileObjectTest, AnArcRisesThroughItsRaisedMidpointAndAFlatArcIsTheStraightLine) {
    const float heights[] = {0, 2};
    for (float height : heights) {
        SCOPED_TRACE(height);
        ProjectileObject& projectile = Make(false, 0);
        host->StartCoroutine(projectile.MoveArrowType(*target, height, 1));
        RunFrames(15);  // half way
        const Engine::Vector3 mid = projectile.transform().position();
        // A frame covers 10 / 30 = 0.33 units, so a tolerance of 0.05 allows not even one frame of
        // drift from half way.
        EXPECT_NEAR(mid.z, 5, 0.05f) << "the same speed along the way";
        // The height raises the midpoint that shapes the curve, and the path reaches half of it: a
        // height of 2 gives y = 1, a height of 0 stays on the line.
        EXPECT_NEAR(mid.y, height / 2, 0.05f);
        const Engine::Vector3 forward = projectile.transform().forward();
        EXPECT_NEAR(forward.y, 0, 0.05f) << "level at the top of the arc";
        EXPECT_GT(forward.z, 0.99f);
        RunFrames(20);
        EXPECT_FALSE(projectile.gameObject().activeSelf());
    }
}

TEST_F(ProjectileObjectTest, AProjectileLandsWhereItsTargetStoodAtLaunch) {
    for (bool arc : {false, true}) {
        SCOPED_TRACE(arc ? "arc" : "direct");
        // The pass before left the target at (4, 0, 20), so it is put back before each launch.
        target->SetPosition(Engine::Vector3(0, 0, 10));
        ProjectileObject& projectile = Make(true, 1);
        host->StartCoroutine(arc ? projectile.MoveArrowType(*target, 3, 1)
                                 : projectile.MoveDirect(*target, 1));
        RunFrames(5);
        // Moved after 0.17 s, in mid-flight. The projectile must still end at (0, 0, 10), so the
        // aim has to be fixed when the flight starts.
        target->SetPosition(Engine::Vector3(4, 0, 20));
        RunFrames(28);
        EXPECT_EQ(projectile.transform().position(), Engine::Vector3(0, 0, 10));
    }
}

TEST_F(ProjectileObjectTest, AProjectileDestroyedInFlightOrWithItsTargetGoneEndsQuietly) {
    for (bool arc : {false, true}) {
        SCOPED_TRACE(arc ? "arc" : "direct");
        ProjectileObject& projectile = Make(true, 1);
        host->StartCoroutine(arc ? projectile.MoveArrowType(*target, 3, 1)
                                 : projectile.MoveDirect(*target, 1));
        RunFrames(10);
        world().Destroy(projectile.gameObject());
        // Long enough to outlast the rest of the flight and the 1 s trail delay, so the coroutine
        // passes each point where it would have used the destroyed object.
        RunFrames(60);
    }
    // The target's end does not stop a flight: it aims where the target stood.
    Engine::Transform& doomed = world().CreateObject("Doomed").transform();
    doomed.SetPosition(Engine::Vector3(0, 0, 6));
    ProjectileObject& projectile = Make(false, 0);
    host->StartCoroutine(projectile.MoveArrowType(doomed, 1, 1));
    // No frame has run yet, so the flight has had only its first step, taken when the coroutine
    // started, to read the target's place.
    world().Destroy(doomed.gameObject());
    // One frame short of arrival: 29/30 of the way to z = 6 is 5.8, inside the tolerance of 0.3.
    RunFrames(29);
    EXPECT_NEAR(projectile.transform().position().z, 6, 0.3f);
    RunFrames(5);
    EXPECT_FALSE(projectile.gameObject().activeSelf());
}

}  // namespace
}  // namespace Brennic::Game::View::BattleEffect
