/*
 * Follows the camera rig through boss and tower appearances, checking which effects are shown,
 * when the camera is off and when the caller's task completes. A boss appearance of type 1 marks
 * heroes and shows meteors, turns the camera off after 1 s and on again 2 s later, then lights the
 * bosses and shakes the view; type 0 goes straight to the lights. The task completes as that last
 * part begins, about 3.3 s before the rig returns to Normal, so tests wait for the task and the
 * state separately.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/view/camera/BossAppear.h"
#include "battle/view/camera/MainCamera.h"
#include "framework/sound/AudioSourcePool.h"
#include "framework/sound/SoundManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/media/AudioSource.h"
#include "tests/battle/view/camera/RigFixture.h"

namespace Brennic::Game::View::Testing {
namespace {

using State = MainCamera::CameraState;
using Sounds = External::SoundManager::SoundManager;

class AppearanceTest : public RigTest {
protected:
    // The default arguments let the test framework build this fixture without any, while a derived
    // one can choose other sizes. A frame runs after the target is moved, so tests start with it
    // in place.
    explicit AppearanceTest(size_t meteors = 5, bool markTemplate = true) : RigTest(meteors, markTemplate) {
        target().SetPosition(Engine::Vector3(0, 0, 120));
        RunFrames(1);
    }
    // Heads stand 2 apart along x, just short of the target at z 120: Heroes(5)[4] is (8, 1.5,
    // 118). A count of zero gives an empty list.
    std::vector<Engine::Vector3> Heroes(int count) const {
        std::vector<Engine::Vector3> heads;
        for (int i = 0; i < count; ++i)
            heads.emplace_back(static_cast<float>(i) * 2, 1.5f, 118);
        return heads;
    }
    // How many of the objects are shown.
    static size_t Shown(const std::vector<Engine::Ref<Engine::GameObject>>& objects) {
        // A null reference counts as hidden, so lists with gaps can be counted as well.
        size_t shown = 0;
        for (const auto& object : objects)
            shown += object && object->activeSelf();
        return shown;
    }
    // A light counts by the active flag of its first child, not by that of the light's own object.
    size_t LightsShown() {
        size_t shown = 0;
        for (const auto& light : appear().LightEffects)
            shown += light->transform().GetChild(0)->gameObject().activeSelf();
        return shown;
    }
    // Covers both phases of a boss appearance; the tower's sky and effect are not included.
    bool AllHidden() {
        return Shown(appear().FlyingMeteors) == 0 && LightsShown() == 0 && Shown(appear().NoticeMark) == 0 &&
               !appear().MeteorObjects->activeSelf() &&
               !appear().BaseLightEffectTransform->gameObject().activeSelf();
    }
    // The interface sounds played so far, by clip name.
    std::vector<std::string> UiSounds() const {
        // Sources that are not playing or have no clip are skipped, so a sound that has ended is
        // not listed. The order is that of the pool.
        std::vector<std::string> out;
        for (const auto& source : Sounds::Instance()->audioSourcePool->listAudioSource) {
            if (source && source->isPlaying() && source->clip)
                out.push_back(source->clip->name);
        }
        return out;
    }
    // Runs frames until `done`; the number of seconds it took.
    float SecondsUntil(const std::function<bool()>& done) {
        // This is the world's simulated clock. The difference is taken in double and narrowed
        // afterwards, which keeps precision when the clock is already high. If the limit is hit,
        // the expectation fails but the test goes on with the time spent.
        const double start = world().time().time;
        EXPECT_TRUE(RunUntil(done, 600));
        return static_cast<float>(world().time().time - start);
    }
};

TEST_F(AppearanceTest, TheMeteorPhaseMarksTheHeroesThenShowsTheBossesLightsAndShakesTheCamera) {
    // The checks up to the first wait see what the call itself did, before another frame runs. The
    // place (9, 9, 9) is unlike any expected one: the lights below follow the target instead.
    Engine::Task<void> cinematic = rig().StartCinematicBossAsync(Heroes(5), 3, Engine::Vector3(9, 9, 9), 1);
    EXPECT_EQ(rig().CurrentState(), State::CinematicBoss);
    EXPECT_EQ(appear().NoticeMark.size(), 10u);
    EXPECT_EQ(Shown(appear().FlyingMeteors), 3u);
    EXPECT_EQ(Shown(appear().NoticeMark), 5u);
    EXPECT_EQ(appear().NoticeMark[4]->transform().position(), Heroes(5)[4]);
    EXPECT_TRUE(camera().enabled());

    // The camera's enabled flag marks the borders of the meteor phase: off at about 1 s, on again
    // at about 3 s.
    EXPECT_NEAR(SecondsUntil([&] { return !camera().enabled(); }), 1, 0.05f);
    EXPECT_TRUE(appear().MeteorObjects->activeSelf());
    EXPECT_EQ(UiSounds(), std::vector<std::string>{"boss_appear_start"});
    EXPECT_FALSE(cinematic.IsCompleted());
    EXPECT_NEAR(SecondsUntil([&] { return camera().enabled(); }), 2, 0.05f);
    EXPECT_FALSE(appear().MeteorObjects->activeSelf());
    EXPECT_NE(std::find(UiSounds().begin(), UiSounds().end(), "boss_appear_end"), UiSounds().end());
    // The lights of the three bosses stand 20 ahead of the target, and the caller resumes.
    EXPECT_EQ(LightsShown(), 3u);
    // The target's z of 120 plus 20 gives 140.
    EXPECT_EQ(appear().BaseLightEffectTransform->position(), Engine::Vector3(0, 0, 140));
    // The lights are up first; the waiting caller goes on within the next frame.
    RunFrames(1);
    EXPECT_TRUE(cinematic.IsCompleted());
    EXPECT_EQ(rig().transform().localPosition, rig().moveConfig.RestingPlace()) << "snapped to the walk";

    const Engine::Quaternion still = camera().transform().localRotation;
    RunFrames(12);  // 0.4 s: the shake runs
    EXPECT_NE(camera().transform().localRotation, still);
    // One frame, 0.4 s of shaking and these 2.9 s add up to the same 3.3 s or so that the other
    // appearances take after their opening.
    EXPECT_NEAR(SecondsUntil([&] { return rig().CurrentState() == State::Normal; }), 2.9f, 0.1f);
    EXPECT_TRUE(AllHidden());
}

TEST_F(AppearanceTest, AnotherTypeSkipsTheMeteorsAndTheCallerResumesAtOnce) {
    // Five heroes are passed here too, yet type 0 marks none of them; the boss count still decides
    // the number of lights.
    Engine::Task<void> cinematic = rig().StartCinematicBossAsync(Heroes(5), 2, Engine::Vector3(), 0);
    RunFrames(1);
    EXPECT_TRUE(cinematic.IsCompleted());
    EXPECT_EQ(Shown(appear().FlyingMeteors), 0u);
    EXPECT_EQ(Shown(appear().NoticeMark), 0u);
    EXPECT_EQ(LightsShown(), 2u);
    EXPECT_TRUE(camera().enabled());
    EXPECT_TRUE(UiSounds().empty());
    EXPECT_NEAR(SecondsUntil([&] { return rig().CurrentState() == State::Normal; }), 3.3f, 0.1f);
    EXPECT_TRUE(AllHidden());
}

TEST_F(AppearanceTest, MoreBossesOrHeroesThanTheAppearanceHoldsAreLoggedAndLeftOut) {
    // Both counts exceed what fits, 12 against 10 marks and 7 against 5 meteors. The surplus is
    // dropped and the appearance runs on with the rest.
    Engine::Task<void> cinematic = rig().StartCinematicBossAsync(Heroes(12), 7, Engine::Vector3(), 1);
    EXPECT_EQ(Shown(appear().FlyingMeteors), 5u);
    EXPECT_EQ(Shown(appear().NoticeMark), 10u);
    EXPECT_TRUE(log().Contains("12 marked heroes asked, 10 shown"));
    EXPECT_TRUE(log().Contains("7 bosses (meteors) asked, 5 shown"));
    ASSERT_TRUE(RunUntil([&] { return cinematic.IsCompleted(); }, 200));
    EXPECT_EQ(LightsShown(), 5u);
    // The rig must be back to Normal before the loop, since a new appearance would end one that is
    // still running.
    ASSERT_TRUE(RunUntil([&] { return rig().CurrentState() == State::Normal; }, 200));

    // Exactly the capacities fit without a word; no boss (or a negative count) shows no meteor.
    struct Case {
        int heroes, bosses;
        size_t marks, meteors;
    };
    for (const Case& c : {Case{10, 5, 10, 5}, Case{1, 0, 1, 0}, Case{0, -3, 0, 0}}) {
        SCOPED_TRACE(c.bosses);
        // Messages from the round above contain "asked" and would spoil the check that this round
        // logs none.
        log().Clear();
        Engine::Task<void> again =
            rig().StartCinematicBossAsync(Heroes(c.heroes), c.bosses, Engine::Vector3(), 1);
        EXPECT_EQ(Shown(appear().NoticeMark), c.marks);
        EXPECT_EQ(Shown(appear().FlyingMeteors), c.meteors);
        EXPECT_FALSE(log().Contains("asked"));
        // The task must complete even when no meteor is shown. The limit of 200 frames is about
        // 6.7 s, roughly twice the 3 s expected.
        ASSERT_TRUE(RunUntil([&] { return again.IsCompleted(); }, 200));
        EXPECT_EQ(LightsShown(), c.meteors);
        ASSERT_TRUE(RunUntil([&] { return rig().CurrentState() == State::Normal; }, 200));
    }
}

// The sizes are fixed when the fixture is constructed, so a different appearance needs a fixture
// class of its own.
class SmallAppearanceTest : public AppearanceTest {
protected:
    SmallAppearanceTest() : AppearanceTest(3, false) {}
};

TEST_F(SmallAppearanceTest, AnAppearanceWithFewerMeteorsAndNoMarkTemplateShowsWhatItHas) {
    // The message is there before any appearance starts, so it stems from the setup and not from
    // asking for too many bosses.
    EXPECT_TRUE(log().Contains("fewer than five meteors or lights"));
    // Without the template there is a single mark, so three of the four heroes below stay
    // unmarked.
    EXPECT_EQ(appear().NoticeMark.size(), 1u);
    Engine::Task<void> cinematic = rig().StartCinematicBossAsync(Heroes(4), 5, Engine::Vector3(), 1);
    EXPECT_EQ(Shown(appear().FlyingMeteors), 3u);
    EXPECT_EQ(Shown(appear().NoticeMark), 1u);
    ASSERT_TRUE(RunUntil([&] { return cinematic.IsCompleted(); }, 200));
    EXPECT_EQ(LightsShown(), 3u);
    ASSERT_TRUE(RunUntil([&] { return rig().CurrentState() == State::Normal; }, 200));
}

TEST_F(AppearanceTest, TheTowerShowsItsSkyWithTheCameraOffThenItsEffectAtTheTarget) {
    Engine::GameObject& sky = *rig().towerSkyData;
    Engine::GameObject& effect = *rig().towerAppearData;
    EXPECT_EQ(sky.transform().parent(), &rig().transform().root()) << "made under the battle scene's root";
    Engine::Task<void> cinematic = rig().StartCinematicTowerAsync(Engine::Vector3());
    EXPECT_TRUE(sky.activeSelf());
    EXPECT_FALSE(camera().enabled());
    // The tower's opening is shorter than the boss's: the camera is off from the call itself and
    // returns after 1.5 s.
    EXPECT_NEAR(SecondsUntil([&] { return camera().enabled(); }), 1.5f, 0.05f);
    EXPECT_FALSE(sky.activeSelf());
    EXPECT_TRUE(effect.activeSelf());
    EXPECT_EQ(effect.transform().position(), LookAt());
    RunFrames(1);
    EXPECT_TRUE(cinematic.IsCompleted());
    EXPECT_NEAR(SecondsUntil([&] { return rig().CurrentState() == State::Normal; }), 3.3f, 0.1f);
    EXPECT_FALSE(effect.activeSelf());
}

TEST_F(AppearanceTest, ASecondAppearanceEndsTheFirstAndItsCallerResumes) {
    Engine::Task<void> first = rig().StartCinematicBossAsync(Heroes(2), 1, Engine::Vector3(), 1);
    // 40 frames are about 1.33 s, between the camera going off at 1 s and coming back at 3 s.
    RunFrames(40);  // the meteor phase: the camera is off
    ASSERT_FALSE(camera().enabled());
    Engine::Task<void> second = rig().StartCinematicTowerAsync(Engine::Vector3());
    RunFrames(1);
    // The first caller is released by the second start, well before its own meteor phase would
    // have ended.
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_FALSE(appear().MeteorObjects->activeSelf());
    EXPECT_EQ(Shown(appear().NoticeMark), 0u);
    ASSERT_TRUE(RunUntil([&] { return second.IsCompleted(); }, 200));
    ASSERT_TRUE(RunUntil([&] { return rig().CurrentState() == State::Normal; }, 200));
    // Checked at the end because the tower keeps the camera off for a while itself.
    EXPECT_TRUE(camera().enabled());
}

TEST_F(AppearanceTest, ARigThatGoesDuringAnAppearancePutsItAwayAndItsCallerResumes) {
    Engine::Task<void> cinematic = rig().StartCinematicBossAsync(Heroes(3), 2, Engine::Vector3(), 1);
    RunFrames(40);  // the meteor phase: the camera is off
    ASSERT_FALSE(camera().enabled());
    // Both references are taken while the rig exists, so the checks after its destruction need not
    // go through it.
    Engine::Ref<Cinematic::BossAppear> shown(&appear());
    Engine::Ref<Engine::Camera> main(&camera());
    world().Destroy(rig());
    RunFrames(2);
    // Losing the rig ends the wait without an error, so the awaiting code simply carries on.
    EXPECT_TRUE(cinematic.IsCompleted());
    EXPECT_FALSE(cinematic.IsFaulted());
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->enabled());
    ASSERT_TRUE(shown);
    EXPECT_EQ(Shown(shown->FlyingMeteors), 0u);
    EXPECT_EQ(Shown(shown->NoticeMark), 0u);
    EXPECT_FALSE(shown->MeteorObjects->activeSelf());
    // 300 frames are 10 s, while about 5 s of the appearance were left. Lights or marks switched
    // on late would show up here.
    RunFrames(300);  // the rest of the timeline never runs
    EXPECT_EQ(Shown(shown->NoticeMark), 0u);
    EXPECT_FALSE(shown->BaseLightEffectTransform->gameObject().activeSelf());
}

}  // namespace
}  // namespace Brennic::Game::View::Testing
