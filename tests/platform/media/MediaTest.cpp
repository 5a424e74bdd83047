/*
 * Runs particles, audio, mixers and materials through a test world and checks their state after a
 * known number of frames. The fixture fixes the frame length, so every expected time is a frame
 * count times 0.25, scaled where time scale or simulation speed applies. Within a test the steps
 * build on one another: later expectations depend on the time that earlier RunFrames calls have
 * used up.
 */
#include "platform/core/Transform.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSource.h"
#include "platform/media/AudioTweens.h"
#include "platform/media/ParticleSystem.h"
#include "platform/media/RenderSettings.h"
#include "platform/media/Renderer.h"
#include "platform/tween/Tween.h"
#include "tests/support/WorldTest.h"

namespace Engine {
namespace {

// Frames of a quarter second.
class MediaTest : public Testing::WorldTest {
protected:
    // A quarter has an exact binary form, so sums of frames hit whole and half seconds without
    // rounding.
    MediaTest() { clock().SetStep(0.25); }
};

TEST_F(MediaTest, ParticlesStopByThemselvesAfterTheirDurationUnlessLooping) {
    GameObject& effect = GameObject::Create("effect");
    // Kept inactive while it is set up, because play-on-awake would otherwise start the system
    // before its duration and loop settings are in place.
    effect.SetActive(false);
    auto& once = effect.AddComponent<ParticleSystem>();
    once.main.loop = false;
    once.main.duration = 1;
    once.main.startLifetime = 0.5f;
    GameObject& child = GameObject::Create("sparks", &effect.transform());
    auto& looping = child.AddComponent<ParticleSystem>();
    looping.main.duration = 1;
    looping.main.playOnAwake = false;
    effect.SetActive(true);  // plays on waking, the child does not
    EXPECT_TRUE(once.isPlaying());
    EXPECT_FALSE(looping.isPlaying());
    once.Play();  // reaches the child
    EXPECT_TRUE(looping.isPlaying());

    // Three frames make 0.75 s, still inside the duration of 1 s. The fourth reaches it and ends
    // emission.
    RunFrames(3);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_TRUE(once.isEmitting());
    RunFrames(1);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(once.IsAlive(false));  // its last particles live on
    EXPECT_FALSE(once.isStopped());
    // Two more frames are 0.5 s, the lifetime of the last particles, after which nothing is left
    // alive.
    RunFrames(2);
    EXPECT_TRUE(once.isStopped());
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_TRUE(once.IsAlive());  // through the child

    world().time().timeScale = 0.5f;
    looping.main.simulationSpeed = 2;
    // Six frames have passed since Play: 1.5 s, less one full cycle of 1 s.
    EXPECT_FLOAT_EQ(looping.time(), 0.5f);  // into its second cycle
    // The frame adds 0.25 * 0.5 * 2 = 0.25, so the time scale and the simulation speed multiply.
    RunFrames(1);
    EXPECT_FLOAT_EQ(looping.time(), 0.75f);

    once.Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_FALSE(once.IsAlive());
    once.Play(false);
    once.Pause(false);
    // Unpaused, these eight frames would carry the system past its end even at half time scale: 8
    // * 0.25 * 0.5 = 1 s. A paused one does not age.
    RunFrames(8);
    EXPECT_TRUE(once.isPaused());
    effect.SetActive(false);
    EXPECT_TRUE(once.isStopped());
}

TEST_F(MediaTest, AudioSourcePlaysOnUnscaledTimeAndStopsAtTheClipsEnd) {
    auto mixer = AudioMixer::Create("Main");
    auto master = mixer->AddGroup("Master");
    auto fx = mixer->AddGroup("Fx", master);
    mixer->AddGroup("Music", master);
    GameObject& object = GameObject::Create("sound");
    auto& source = object.AddComponent<AudioSource>();
    source.outputAudioMixerGroup = fx;
    source.clip = MakeAudioClip("victory", 1);
    EXPECT_FALSE(source.isPlaying());  // woke without a clip
    source.Play();
    // A zero time scale freezes scaled time, so the progress below can come only from unscaled
    // time.
    world().time().timeScale = 0;
    RunFrames(2);
    EXPECT_FLOAT_EQ(source.time, 0.5f);
    source.Pause();
    // These frames must not count: the clip stays at 0.5 s and needs two more frames after UnPause
    // to reach its end at 1 s.
    RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
    source.UnPause();
    RunFrames(2);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.clip->name, "victory");

    source.loop = true;
    source.Play();
    // 1.25 s of a one-second clip: the looping source wraps round to 0.25 and keeps playing.
    RunFrames(5);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_FLOAT_EQ(source.time, 0.25f);
    source.Stop();
    // A one-shot counts as playing by itself, and it ends after its own 0.5 s although the source
    // is set to loop.
    source.PlayOneShot(MakeAudioClip("tap", 0.5f));
    EXPECT_TRUE(source.isPlaying());
    RunFrames(2);
    EXPECT_FALSE(source.isPlaying());

    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_EQ(source.outputAudioMixerGroup->audioMixer(), mixer);
    // The match takes in the group and those below it: Master, Fx and Music. Names match whole, so
    // "Mast" finds nothing.
    EXPECT_EQ(mixer->FindMatchingGroups("Master").size(), 3u);
    EXPECT_EQ(mixer->FindMatchingGroups("Master/Fx").front(), fx);
    EXPECT_TRUE(mixer->FindMatchingGroups("Mast").empty());
}

TEST_F(MediaTest, MixerParametersAndVolumeTweens) {
    auto mixer = AudioMixer::Create("Main");
    mixer->ExposeParameter("FxVolume", 0);
    float value = 1;
    EXPECT_TRUE(mixer->SetFloat("FxVolume", -80));
    EXPECT_TRUE(mixer->GetFloat("FxVolume", value));
    EXPECT_FLOAT_EQ(value, -80);
    EXPECT_FALSE(mixer->SetFloat("Missing", 1));
    EXPECT_FALSE(mixer->GetFloat("Missing", value));
    // Clearing drops the value that was set and brings back the 0 given when the parameter was
    // exposed.
    EXPECT_TRUE(mixer->ClearFloat("FxVolume"));
    mixer->GetFloat("FxVolume", value);
    EXPECT_FLOAT_EQ(value, 0);

    auto& source = GameObject::Create("music").AddComponent<AudioSource>();
    source.SetVolume(0);
    Tweens::Volume(source, 1, 1).SetEase(Ease::Linear);
    // Two frames are half of the one-second tween, and with linear easing half of the volume.
    RunFrames(2);
    EXPECT_FLOAT_EQ(source.volume(), 0.5f);
    // Volumes above 1 are clamped. No frame runs afterwards, so the unfinished tween cannot
    // overwrite the value before it is read.
    source.SetVolume(3);
    EXPECT_FLOAT_EQ(source.volume(), 1);
}

TEST_F(MediaTest, RendererMaterialsSharedUntilAskedForOwnCopies) {
    auto shared = std::make_shared<Material>("Skin");
    shared->SetColor("_BlendColor", Color::red);
    auto& a = GameObject::Create("a").AddComponent<MeshRenderer>();
    auto& b = GameObject::Create("b").AddComponent<SkinnedMeshRenderer>();
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    a.sharedMaterial()->SetColor("_BlendColor", Color::blue);  // a shared colour reaches both
    EXPECT_EQ(b.sharedMaterial()->GetColor("_BlendColor"), Color::blue);

    // Asking for the material gives this renderer a copy of the shared one, and later calls return
    // the same copy. The copy starts with the blue set just before, and changes to it do not reach
    // the shared material or the other renderer.
    MaterialPtr own = a.material();
    EXPECT_EQ(a.material(), own);  // made once
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->name, "Skin (Instance)");
    own->EnableKeyword("GREEN_FILL");
    own->SetColor("_MaskFillColorGreen", Color::green);
    own->SetTexture("_TattooData", nullptr);
    EXPECT_TRUE(own->IsKeywordEnabled("GREEN_FILL"));
    EXPECT_FALSE(shared->IsKeywordEnabled("GREEN_FILL"));
    EXPECT_TRUE(own->HasProperty("_TattooData"));
    // A texture set to null still counts as a property that the material has.
    EXPECT_EQ(own->GetTexture("_TattooData"), nullptr);
    EXPECT_EQ(own->GetColor("_BlendColor"), Color::blue);
    own->DisableKeyword("GREEN_FILL");
    own->DisableKeyword("NEVER_SET");
    EXPECT_TRUE(own->shaderKeywords().empty());
    own->SetShaderPassEnabled("ShadowCaster", false);
    EXPECT_FALSE(own->GetShaderPassEnabled("ShadowCaster"));
    EXPECT_TRUE(shared->GetShaderPassEnabled("ShadowCaster"));
    own->SetVector("_CharacterSpriteData", {0.1f, 0.2f, 0.5f, 0.5f});
    EXPECT_FLOAT_EQ(own->GetVector("_CharacterSpriteData")[2], 0.5f);
    EXPECT_EQ(b.sharedMaterial(), shared);

    RenderSettings::Current().fogColor = Color::gray;
    EXPECT_EQ(world().Get<RenderSettings>().fogColor, Color::gray);
}

}  // namespace
}  // namespace Engine
