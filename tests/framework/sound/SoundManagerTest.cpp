/*
 * Drives a real sound manager, built from its own template in a test world, and checks what can be
 * heard: which pooled sources play, on which mixer group, and which music is up. MakeManager
 * registers the template and returns the live instance, requests then go through that instance,
 * and Playing and Music read the results back from its sources. Fades and clip lengths run on game
 * time, so a test steps frames with Seconds before it looks. Requests made with no frame in
 * between land at the same moment.
 */
#include "framework/sound/SoundManager.h"

#include "framework/sound/AudioSourcePool.h"
#include "platform/core/Transform.h"
#include "tests/support/WorldTest.h"

namespace Brennic::External::SoundManager {
namespace {

using Engine::GameObject;
using UiClipId = SoundManager::UiClipId;
using BgmId = SoundManager::BgmId;
using Group = SoundManager::MixerGroupId;
using State = SoundManager::MixerGroupState;

class SoundManagerTest : public Engine::Testing::WorldTest {
protected:
    // The template must be registered before it can be loaded by name. Instance() is read straight
    // after Instantiate, with no frame run, so the manager has to register itself while it is
    // being created.
    SoundManager& MakeManager() {
        SoundManager::RegisterResources(world());
        Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
        return *SoundManager::Instance();
    }
    // Runs at 30 frames a second. Adding 0.5 rounds to the nearest frame, so a product that lands
    // just under a whole number is not cut down: 0.7 s gives 21 frames, 0.2 s gives 6.
    void Seconds(double seconds) { RunFrames(static_cast<int>(seconds * 30 + 0.5)); }

    // The sources of the pool that play, as "clip@group".
    std::vector<std::string> Playing(SoundManager& sound) {
        // Entries come out in pool order, not in order of request. The two agree as long as no
        // earlier source has been freed and taken again, which is what the list comparisons below
        // rely on.
        std::vector<std::string> out;
        for (const auto& ref : sound.audioSourcePool->listAudioSource) {
            if (ref && ref->isPlaying())
                out.push_back(ref->clip->name + "@" +
                              (ref->outputAudioMixerGroup ? ref->outputAudioMixerGroup->name() : "none"));
        }
        return out;
    }
    static const Engine::AudioSource& Music(SoundManager& sound) { return *sound.bgmPlayer.audioSource; }

    // Two separate objects to play sounds for, so a stop request can be shown to tell one owner's
    // source from another's.
    GameObject& owner = GameObject::Create("Fighter");
    GameObject& other = GameObject::Create("Other");
};

TEST_F(SoundManagerTest, TheSwitchesComeFromThePreferences) {
    // Sounds are on when nothing is stored or exactly 1 is stored; other numbers, such as 2 and
    // -1, count as off.
    const struct {
        std::optional<int> stored;
        bool on;
    } cases[] = {{std::nullopt, true}, {1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& c : cases) {
        world().preferences().DeleteAll();
        if (c.stored) {
            world().preferences().SetInt("SoundIsOnFx", *c.stored);
            world().preferences().SetInt("SoundIsOnBgm", *c.stored);
        }
        // The preferences are written before the restart, so the manager made in the new world
        // reads them as a fresh start would. The templates are registered again by MakeManager for
        // the same reason.
        RestartWorld();
        SoundManager& sound = MakeManager();
        RunFrames(1);
        // The 99 only labels a failure of the case with nothing stored.
        EXPECT_EQ(sound.fxPlayer.IsOn(Group::Fx), c.on) << (c.stored ? *c.stored : 99);
        EXPECT_EQ(sound.bgmPlayer.IsOn, c.on);
        // The stored value does not touch these gates: Hud starts open and both team gates start
        // closed, whatever the master switch says.
        EXPECT_TRUE(sound.fxPlayer.IsOn(Group::Hud));
        EXPECT_FALSE(sound.fxPlayer.IsOn(Group::MyTeam));
        EXPECT_FALSE(sound.fxPlayer.IsOn(Group::EnemyTeam));
        EXPECT_EQ(sound.audioSourcePool->listAudioSource.size(), 16u);
        EXPECT_EQ(sound.currentBgMusic, BgmId::None);
    }
}

TEST_F(SoundManagerTest, WithMusicOffTheRequestIsRememberedAndPlaysWhenSwitchedOn) {
    SoundManager& sound = MakeManager();
    sound.SetBgmStatus(false);
    // The default of 7 is a value the manager does not write here, so reading 0 proves that the
    // switch was stored and not merely missing.
    EXPECT_EQ(world().preferences().GetInt("SoundIsOnBgm", 7), 0);
    sound.SetBgm(BgmId::Battle);
    Seconds(1);
    EXPECT_FALSE(Music(sound).isPlaying());
    EXPECT_EQ(sound.currentBgMusic, BgmId::Battle);

    sound.SetBgmStatus(true);
    Seconds(1);
    EXPECT_EQ(world().preferences().GetInt("SoundIsOnBgm", 7), 1);
    ASSERT_TRUE(Music(sound).isPlaying());
    EXPECT_EQ(Music(sound).clip->name, "bgm_battle");
    EXPECT_EQ(sound.bgmPlayer.currentState, BgmPlayer::BgmState::Normal);
    EXPECT_FLOAT_EQ(Music(sound).volume(), 1.0f);
    EXPECT_EQ(Music(sound).outputAudioMixerGroup->name(), "Bgm");
}

// A change of music fades the old track out before the new one fades in. Requests that arrive
// during the fade replace the target, so the outcome depends on the last call and not on how many
// changes are pending.
TEST_F(SoundManagerTest, TheLatestMusicRequestWins) {
    SoundManager& sound = MakeManager();
    sound.SetBgm(BgmId::Main);
    Seconds(1);
    sound.SetBgm(BgmId::Battle);
    Seconds(0.2);
    // 6 frames after the request Main is still fading out. The next request has to arrive inside
    // this window for the test to mean anything.
    EXPECT_EQ(sound.bgmPlayer.currentState, BgmPlayer::BgmState::FadeOut);
    sound.SetBgm(BgmId::Shop);  // while Battle's change still fades Main out
    Seconds(2);
    ASSERT_TRUE(Music(sound).isPlaying());
    EXPECT_EQ(Music(sound).clip->name, "bgm_shop");
    EXPECT_EQ(sound.bgmPlayer.currentState, BgmPlayer::BgmState::Normal);
    EXPECT_FLOAT_EQ(Music(sound).volume(), 1.0f);

    // A stop in the middle of a fade in is final.
    sound.SetBgm(BgmId::Start);
    // After 21 frames Shop has faded out and Start is part of the way in. A longer wait could
    // reach Normal, and the stop would no longer interrupt a fade.
    Seconds(0.7);
    EXPECT_EQ(sound.bgmPlayer.currentState, BgmPlayer::BgmState::FadeIn);
    sound.ForceStopBgm();
    // The extra second would expose a leftover fade that starts the music again after the stop.
    Seconds(1);
    EXPECT_FALSE(Music(sound).isPlaying());
    EXPECT_EQ(sound.bgmPlayer.currentState, BgmPlayer::BgmState::None);

    // A fade to silence caught by a new request still ends on the new music.
    sound.SetBgm(BgmId::Main);
    Seconds(1);
    sound.StopBgm();
    Seconds(0.2);
    sound.SetBgm(BgmId::Battle);
    Seconds(2);
    EXPECT_TRUE(Music(sound).isPlaying());
    EXPECT_EQ(Music(sound).clip->name, "bgm_battle");
    // And silence asked for while fading out is silence.
    sound.SetBgm(BgmId::Shop);
    Seconds(0.2);
    sound.StopBgm();
    Seconds(2);
    EXPECT_FALSE(Music(sound).isPlaying());
    EXPECT_EQ(sound.bgmPlayer.currentState, BgmPlayer::BgmState::None);
}

TEST_F(SoundManagerTest, EffectsPassTheMasterGateAndTheirGroupsGate) {
    SoundManager& sound = MakeManager();
    RunFrames(1);
    // The second argument picks the side: 0 goes to MyTeam and 1 to EnemyTeam, as the groups in
    // the list below show. Here the MyTeam gate is closed, so the hit is dropped, while the button
    // tap passes through Hud.
    sound.PlayHitSound(Server::Enum::TypeAttack::Slash, 0, &owner);  // idle fight: team gates off
    sound.PlayUiSound(UiClipId::tap_button, &owner);
    EXPECT_EQ(Playing(sound), std::vector<std::string>{"tap_button@Hud"});

    sound.SetFxMixerState(Group::MyTeam, State::On);
    sound.SetFxMixerState(Group::EnemyTeam, State::On);
    sound.PlayHitSound(Server::Enum::TypeAttack::Pierce, 0, &owner);
    sound.PlayDieSound(Server::Enum::RaceCharacterType::Machine, Server::Enum::Sex::Female, 1, &other);
    sound.PlayStatusSound(Game::Define::StatusBehaviorType::Negative, 1, &other);
    sound.PlayStatusSound(Game::Define::StatusBehaviorType::Positive, 0, &owner);
    sound.PlayHealSound(0, &owner);
    // An unknown clip name adds nothing to the list and does not fail.
    sound.PlayCombatSound(std::string_view("no_such_clip"), 0, &owner);
    EXPECT_EQ(Playing(sound), (std::vector<std::string>{
                                  "tap_button@Hud", "atk_Pierce@MyTeam", "death_Machine_Female@EnemyTeam",
                                  "TakeDebuff@EnemyTeam", "TakeBuff@MyTeam", "ActionHeal@MyTeam"}));

    // Ids past the content's lists play and stop nothing.
    sound.PlayUiSound(static_cast<UiClipId>(99), &owner);
    sound.StopUiSound(static_cast<UiClipId>(99), &owner);
    sound.PlayHitSound(static_cast<Server::Enum::TypeAttack>(42), 0, &owner);
    EXPECT_EQ(Playing(sound).size(), 6u);

    // Closing the master gate stops new sounds even on Hud, which let the tap through before. The
    // count stays at the six already playing.
    sound.SetFxStatus(false);
    EXPECT_EQ(world().preferences().GetInt("SoundIsOnFx", 7), 0);
    sound.PlayUiSound(UiClipId::victory, &owner);
    sound.PlayHealSound(0, &owner);
    EXPECT_EQ(Playing(sound).size(), 6u);  // nothing new; what plays goes on
}

// A stop has to match both clip and owner, and a null owner counts as an owner of its own. No
// frame runs between the calls, so a clip missing from the list was stopped and did not just end.
TEST_F(SoundManagerTest, StoppingFindsTheOwnersSourceOfThatClip) {
    SoundManager& sound = MakeManager();
    RunFrames(1);
    sound.PlayUiSound(UiClipId::victory, &owner);
    sound.PlayUiSound(UiClipId::victory, &other);
    sound.PlayUiSound(UiClipId::defeat, &owner);
    sound.PlayUiSound(UiClipId::victory, nullptr);
    sound.StopUiSound(UiClipId::victory, &owner);
    // Sources were taken as owner victory, other victory, owner defeat, null victory. Only the
    // first matches the stop, so the last three remain.
    EXPECT_EQ(Playing(sound), (std::vector<std::string>{"victory@Hud", "defeat@Hud", "victory@Hud"}));
    sound.StopUiSound(UiClipId::victory, nullptr);
    EXPECT_EQ(Playing(sound), (std::vector<std::string>{"victory@Hud", "defeat@Hud"}));

    sound.SetFxMixerState(Group::MyTeam, State::On);
    const Engine::AudioClipPtr heal = sound.dictCombatClip.at("ActionHeal");
    sound.PlayCombatSound(heal, 0, &other);
    // The clip matches but the owner does not, so the heal goes on and the count stays at 3.
    sound.StopCombatSound(heal, &owner);
    EXPECT_EQ(Playing(sound).size(), 3u);
    sound.StopCombatSound(heal, &other);
    EXPECT_EQ(Playing(sound).size(), 2u);
}

TEST_F(SoundManagerTest, ThePoolGrowsOnlyWhenEverySourcePlays) {
    SoundManager& sound = MakeManager();
    RunFrames(1);
    // The pool starts with 16 sources. All 17 requests fall in one frame, so the last finds none
    // free and adds one.
    for (int i = 0; i < 17; ++i)
        sound.PlayUiSound(UiClipId::touch_screen, &owner);
    EXPECT_EQ(sound.audioSourcePool->listAudioSource.size(), 17u);
    EXPECT_EQ(Playing(sound).size(), 17u);
    Seconds(1.5);  // the one-second clips have ended
    EXPECT_TRUE(Playing(sound).empty());
    for (int i = 0; i < 17; ++i)
        sound.PlayUiSound(UiClipId::touch_screen, &owner);
    // The second round fits in the sources that have finished, including the added one, so the
    // pool stays at 17.
    EXPECT_EQ(sound.audioSourcePool->listAudioSource.size(), 17u);
}

TEST_F(SoundManagerTest, AnotherListenerTakesOverAndGivesBack) {
    SoundManager& sound = MakeManager();
    RunFrames(1);
    auto& camera = GameObject::Create("BattleCamera").AddComponent<Engine::AudioListener>();
    // Disabled first, so that finding it enabled below shows the manager's work.
    camera.SetEnabled(false);
    sound.SetAudioListener(&camera);
    EXPECT_TRUE(camera.enabled());
    EXPECT_FALSE(sound.defaultAudioListener->enabled());
    EXPECT_EQ(sound.currentAudioListener.Get(), &camera);
    // Null means going back to the manager's default listener.
    sound.SetAudioListener(nullptr);
    EXPECT_TRUE(sound.defaultAudioListener->enabled());
    EXPECT_EQ(sound.currentAudioListener, sound.defaultAudioListener);
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItself) {
    SoundManager& first = MakeManager();
    Engine::Instantiate(world().resources().LoadTemplate("SoundManager"));
    // Gives the second manager's removal a frame to take effect before the count.
    RunFrames(1);
    EXPECT_EQ(SoundManager::Instance(), &first);
    EXPECT_EQ(world().FindObjectsOfType<SoundManager>().size(), 1u);
}

}  // namespace
}  // namespace Brennic::External::SoundManager
