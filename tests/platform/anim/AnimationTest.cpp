/*
 * Steps a clip player frame by frame and checks what its clips write and which end events are
 * heard. The fixture puts a Fader and an Animation on one object; clips made by Fade write the
 * Fader's alpha through a curve and carry an event at their last moment. So alpha shows where
 * playback stands, and the heard list shows which ends were passed. The clock steps 0.25 s, so
 * four frames cross a one-second clip at speed 1.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// Stands for a component whose value the fade clips drive, and that hears their end events.
struct Fader : Component, AnimationEventReceiver {
    // Starts outside the 0 to 1 range of the curves, so a clip that never wrote anything can't
    // pass for one that wrote 0.
    float alpha = -1;
    std::vector<std::string> heard;
    void OnAnimationEvent(std::string_view name) override { heard.emplace_back(name); }
};

// Makes a one-second clip that moves alpha between two values and fires "On" plus the clip's name
// at its end. The setter uses the Fader it finds without a null check, so an object that plays
// such a clip must have one.
AnimationClipPtr Fade(std::string name, float from, float to, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, 1.0f, loop);
    clip->AddCurve(
        "", [](GameObject& o, float v) { o.GetComponent<Fader>()->alpha = v; },
        AnimationCurve{{{0, from}, {1, to}}});
    clip->AddEvent(1.0f, "On" + name);
    return clip;
}

// Frames of a quarter second.
class AnimationTest : public Testing::WorldTest {
protected:
    AnimationTest() {
        clock().SetStep(0.25);
        GameObject& object = GameObject::Create("shield");
        fader = &object.AddComponent<Fader>();
        player = &object.AddComponent<Animation>();
        // Keeps the player still until a test calls Play, so the frames counted in a test start
        // from a known time.
        player->playAutomatically = false;
        player->AddClip(Fade("FadeIn", 1, 0));
        player->AddClip(Fade("FadeOut", 0, 1));
    }

    Fader* fader = nullptr;
    Animation* player = nullptr;
};

TEST_F(AnimationTest, PlaysFromTheStartAtItsSpeedAndReportsTheEndOnce) {
    (*player)["FadeIn"]->speed = 1 / 0.5f;  // a one-second clip lasting half a second
    ASSERT_TRUE(player->Play("FadeIn"));
    // Writes the pose of the current time without waiting for a frame: time 0 gives alpha 1.
    player->Sample();
    EXPECT_FLOAT_EQ(fader->alpha, 1);
    EXPECT_TRUE(player->isPlaying());
    // At speed 2 a quarter-second frame moves the clip 0.5 s, so alpha goes 1, 0.5, 0 and the
    // second frame reaches the end.
    RunFrames(1);
    EXPECT_FLOAT_EQ(fader->alpha, 0.5f);
    EXPECT_TRUE(fader->heard.empty());
    RunFrames(1);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
    EXPECT_EQ(fader->heard, (std::vector<std::string>{"OnFadeIn"}));
    EXPECT_FALSE(player->isPlaying());
    RunFrames(3);
    EXPECT_EQ(fader->heard.size(), 1u);
    EXPECT_FLOAT_EQ(fader->alpha, 0);  // holds the last frame
    player->Play("FadeIn");            // and starts over
    RunFrames(1);
    EXPECT_FLOAT_EQ(fader->alpha, 0.5f);
}

TEST_F(AnimationTest, PlaySampleStopShowsTheFirstFrameAndStaysStill) {
    player->Play("FadeOut");
    player->Sample();
    // Stopping leaves the sampled value in place rather than restoring what alpha was before.
    player->Stop();
    EXPECT_FLOAT_EQ(fader->alpha, 0);
    EXPECT_FALSE(player->isPlaying());
    // Six frames are 1.5 s, longer than the clip, so a player still running would have changed
    // alpha and sent its event.
    RunFrames(6);
    EXPECT_FLOAT_EQ(fader->alpha, 0);
    EXPECT_TRUE(fader->heard.empty());
}

TEST_F(AnimationTest, PlayingAnotherClipStopsTheFirstAndLoopsRepeatTheirEvents) {
    player->AddClip(Fade("Pulse", 0, 1, true));
    player->Play("FadeOut");
    // Half a second into a one-second clip, so FadeOut is cut off before its end event and
    // "OnFadeOut" must not be heard below.
    RunFrames(2);
    player->Play("Pulse");
    EXPECT_FALSE(player->IsPlaying("FadeOut"));
    // The interrupted clip is rewound, not paused: its time was 0.5 and is now 0.
    EXPECT_FLOAT_EQ((*player)["FadeOut"]->time, 0);
    RunFrames(9);  // 2.25 s of a looping second
    EXPECT_TRUE(player->IsPlaying("Pulse"));
    // 2.25 s pass the clip's end at 1 s and 2 s, which gives two events, and leave 0.25 s of the
    // third round.
    EXPECT_FLOAT_EQ(fader->alpha, 0.25f);
    EXPECT_EQ(fader->heard, (std::vector<std::string>{"OnPulse", "OnPulse"}));
    EXPECT_FALSE(player->Play("Nope"));
    EXPECT_EQ((*player)["Nope"], nullptr);
}

// A receiver that destroys the object at once and then throws: the failure names the object from
// before the call, and the player, gone with it, is never stepped again.
TEST_F(AnimationTest, AnEventThatDestroysThePlayersObjectAndThrowsIsLoggedByItsName) {
    struct Wrecker : Component, AnimationEventReceiver {
        void OnAnimationEvent(std::string_view) override {
            // This destroys the component whose method is running, so nothing after it may touch a
            // member; the throw below uses none.
            GetWorld().DestroyImmediate(gameObject());
            throw std::runtime_error("event wrecked");
        }
    };
    GameObject& object = GameObject::Create("wrecked");
    object.AddComponent<Fader>();
    object.AddComponent<Wrecker>();
    auto& p = object.AddComponent<Animation>();
    p.playAutomatically = false;
    p.AddClip(Fade("FadeIn", 1, 0));
    p.Play("FadeIn");
    // A plain reference would dangle once the object is destroyed; a Ref turns false instead and
    // can be tested.
    Ref<GameObject> ref(object);
    RunFrames(4);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(log().Contains("animation event OnFadeIn on wrecked failed: event wrecked"))
        << testing::PrintToString(log().Lines());
}

TEST_F(AnimationTest, PlaysTheDefaultClipWhenEnabledAndStopsWhenDisabled) {
    GameObject& object = GameObject::Create("auto");
    // The object is switched off first so that the default clip is in place before the player is
    // enabled, which is the moment it starts by itself.
    object.SetActive(false);
    auto& f = object.AddComponent<Fader>();
    auto& p = object.AddComponent<Animation>();
    p.clip = Fade("Intro", 0, 1);
    object.SetActive(true);
    EXPECT_TRUE(p.IsPlaying("Intro"));
    RunFrames(2);
    EXPECT_FLOAT_EQ(f.alpha, 0.5f);
    object.SetActive(false);
    EXPECT_FALSE(p.isPlaying());
    // Half a second of the clip was left, so a full second more would have brought the end event
    // had the player kept going.
    RunFrames(4);
    EXPECT_TRUE(f.heard.empty());
}

}  // namespace
}  // namespace Engine
