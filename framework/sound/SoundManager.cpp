/*
 * Decides which effects are heard and hands music to the bgmPlayer. An effect passes two gates of
 * the fxPlayer, takes a source from the pool and plays through its group's output. The combat
 * helpers build a clip name and look it up in dictCombatClip, so a name without a clip stays
 * silent. OnSingletonAwake has to run first: it reads the saved switches, fills the pool and
 * builds that dictionary. RegisterResources sets up the template object, whose clip order and
 * names must agree with the ids and names used here.
 */
#include "framework/sound/SoundManager.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "framework/sound/AudioSourcePool.h"
#include "framework/sound/PlayUiSound.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/media/AudioMixer.h"

namespace Brennic::External::SoundManager {

namespace {

template <class E>
std::string NameOf(E value) {
    // A value without a described name falls back to its number, so 9 becomes "9".
    const char* name = boost::describe::enum_to_string(value, nullptr);
    return name ? name : std::to_string(static_cast<int>(value));
}

}  // namespace

bool SoundManager::PrefIsOn(std::string_view key) {
    // A key that was never saved reads as 1, so sound starts switched on.
    return Engine::World::Current().preferences().GetInt(key, 1) == 1;
}

void SoundManager::OnSingletonAwake() {
    fxPlayer.Start(PrefIsOn(PrefNameFx));
    bgmPlayer.Start(*this, PrefIsOn(PrefNameBgm));
    if (AudioSourcePool* pool = audioSourcePool.Get())
        pool->StartPool();
    dictCombatClip.clear();
    for (const Engine::AudioClipPtr& clip : listCombatClip) {
        // Of two clips with the same name, the later one in the list wins.
        if (clip)
            dictCombatClip[clip->name] = clip;
    }
    currentBgMusic = BgmId::None;
    currentAudioListener = defaultAudioListener;
}

void SoundManager::Play(const Engine::AudioClipPtr& clip, MixerGroupId group,
                        const Engine::GameObject* owner) {
    // Both gates must be open: with Fx on and EnemyTeam off, an enemy sound is dropped here,
    // before it takes a source from the pool.
    if (!clip || !fxPlayer.IsOn(MixerGroupId::Fx) || !fxPlayer.IsOn(group))
        return;
    AudioSourcePool* pool = audioSourcePool.Get();
    Engine::AudioSource* source = pool ? pool->Take(owner) : nullptr;
    if (!source)
        return;
    // The source may have served another sound before, so clip and group are both set anew.
    source->clip = clip;
    source->outputAudioMixerGroup = fxPlayer.Group(group);
    source->Play();
}

void SoundManager::PlayUiSound(UiClipId id, const Engine::GameObject* owner) {
    const auto index = static_cast<size_t>(id);
    // An id beyond the list becomes a null clip, which Play ignores.
    Play(index < listUiClip.size() ? listUiClip[index] : nullptr, MixerGroupId::Hud, owner);
}

void SoundManager::StopUiSound(UiClipId id, const Engine::GameObject* owner) {
    const char* known = boost::describe::enum_to_string(id, nullptr);
    if (!known)
        return;
    const std::string_view name = known;
    // Compares names, not entries of listUiClip: a clip is found only if it is named exactly like
    // the enumerator.
    if (AudioSourcePool* pool = audioSourcePool.Get())
        pool->StopPlaying(owner, [name](const Engine::AudioClip& clip) { return clip.name == name; });
}

void SoundManager::PlayCombatSound(const Engine::AudioClipPtr& clip, int teamId,
                                   const Engine::GameObject* owner) {
    // Team 0 is MyTeam; any other number, negative ones included, counts as EnemyTeam.
    Play(clip, teamId == 0 ? MixerGroupId::MyTeam : MixerGroupId::EnemyTeam, owner);
}

void SoundManager::PlayCombatSound(std::string_view clipName, int teamId, const Engine::GameObject* owner) {
    auto it = dictCombatClip.find(clipName);
    if (it != dictCombatClip.end())
        PlayCombatSound(it->second, teamId, owner);
}

void SoundManager::StopCombatSound(const Engine::AudioClipPtr& clip, const Engine::GameObject* owner) {
    AudioSourcePool* pool = audioSourcePool.Get();
    if (!clip || !pool)
        return;
    const Engine::AudioClip* wanted = clip.get();
    // Compares the clip object itself, so another clip with the same name plays on. The raw
    // pointer is needed only during this call, while the caller's reference holds the clip.
    pool->StopPlaying(owner, [wanted](const Engine::AudioClip& playing) { return &playing == wanted; });
}

void SoundManager::PlayDieSound(Server::Enum::RaceCharacterType race, Server::Enum::Sex sex, int teamId,
                                const Engine::GameObject* owner) {
    // Enumerators named Human and Male give "death_Human_Male".
    PlayCombatSound("death_" + NameOf(race) + "_" + NameOf(sex), teamId, owner);
}

void SoundManager::PlayHitSound(Server::Enum::TypeAttack attackType, int teamId,
                                const Engine::GameObject* owner) {
    PlayCombatSound("atk_" + NameOf(attackType), teamId, owner);
}

void SoundManager::PlayHealSound(int teamId, const Engine::GameObject* owner) {
    PlayCombatSound(std::string_view("ActionHeal"), teamId, owner);
}

void SoundManager::PlayStatusSound(Game::Define::StatusBehaviorType type, int teamId,
                                   const Engine::GameObject* owner) {
    PlayCombatSound(
        std::string_view(type == Game::Define::StatusBehaviorType::Positive ? "TakeBuff" : "TakeDebuff"),
        teamId, owner);
}

void SoundManager::SetFxMixerState(MixerGroupId id, MixerGroupState state) {
    fxPlayer.SetState(id, state);
}

void SoundManager::SetFxStatus(bool isOn) {
    // The other gates keep their state, so switching effects back on reopens just the groups that
    // were already on.
    fxPlayer.SetState(MixerGroupId::Fx, isOn ? MixerGroupState::On : MixerGroupState::Off);
    GetWorld().preferences().SetInt(PrefNameFx, isOn ? 1 : 0);
}

void SoundManager::SetBgm(BgmId id) {
    // Remembered even while the music is off, so that SetBgmStatus can start it later.
    currentBgMusic = id;
    if (bgmPlayer.IsOn)
        bgmPlayer.SetBgm(id);
}

void SoundManager::StopBgm() {
    bgmPlayer.Stop();
}

void SoundManager::ForceStopBgm() {
    bgmPlayer.ForceStop();
}

void SoundManager::SetBgmStatus(bool isOn) {
    bgmPlayer.SetStatus(isOn);
    GetWorld().preferences().SetInt(PrefNameBgm, isOn ? 1 : 0);
    // Comes after SetStatus, which has set IsOn and may have begun a change to the clip still on
    // the source. This request replaces that change; if the remembered id is None, it does nothing
    // and the old clip returns.
    if (isOn)
        bgmPlayer.SetBgm(currentBgMusic);
}

void SoundManager::SetAudioListener(Engine::AudioListener* listener) {
    if (!listener) {
        currentAudioListener = defaultAudioListener;
        if (Engine::AudioListener* fallback = defaultAudioListener.Get())
            fallback->SetEnabled(true);
    } else {
        currentAudioListener = Engine::Ref<Engine::AudioListener>(listener);
        if (Engine::AudioListener* fallback = defaultAudioListener.Get())
            fallback->SetEnabled(false);
    }
    // Enabling comes last, so passing the default listener itself, just disabled above, still
    // leaves it on.
    if (Engine::AudioListener* current = currentAudioListener.Get())
        current->SetEnabled(true);
}

void SoundManager::RegisterResources(Engine::World& world) {
    world.resources().AddTemplate(
        "SoundManager", Engine::MakeTemplate("SoundManager", [](Engine::GameObject& root) {
            auto mixer = Engine::AudioMixer::Create("MainMixer");
            const Engine::AudioMixerGroupPtr master = mixer->AddGroup("Master");
            const Engine::AudioMixerGroupPtr music = mixer->AddGroup("Bgm", master);
            const Engine::AudioMixerGroupPtr fx = mixer->AddGroup("Fx", master);

            auto& listener = root.AddComponent<Engine::AudioListener>();
            auto& manager = root.AddComponent<SoundManager>();
            manager.defaultAudioListener = Engine::Ref<Engine::AudioListener>(listener);
            // The order must follow MixerGroupId, Fx 0 to EnemyTeam 3, because FxPlayer::Group
            // indexes by that number.
            manager.fxPlayer.listMixerGroup = {fx, mixer->AddGroup("Hud", fx), mixer->AddGroup("MyTeam", fx),
                                               mixer->AddGroup("EnemyTeam", fx)};

            Engine::GameObject& bgm = Engine::GameObject::Create("Bgm", &root.transform());
            auto& bgmSource = bgm.AddComponent<Engine::AudioSource>();
            bgmSource.loop = true;
            bgmSource.playOnAwake = false;
            manager.bgmPlayer.audioSource = Engine::Ref<Engine::AudioSource>(bgmSource);
            manager.bgmPlayer.mixerGroup = music;
            // The position is the BgmId: index 0 is the empty slot of None, and Battle, 2, finds
            // bgm_battle.
            manager.bgmPlayer.listBgmClip = {nullptr,
                                             Engine::MakeAudioClip("bgm_main", 96),
                                             Engine::MakeAudioClip("bgm_battle", 84),
                                             Engine::MakeAudioClip("bgm_shop", 72),
                                             Engine::MakeAudioClip("bgm_start", 64),
                                             Engine::MakeAudioClip("bgm_cinematic_intro", 48),
                                             Engine::MakeAudioClip("bgm_customize_character", 60)};

            Engine::GameObject& poolObject = Engine::GameObject::Create("AudioSourcePool", &root.transform());
            auto& pool = poolObject.AddComponent<AudioSourcePool>();
            auto& source = Engine::GameObject::Create("Source", &poolObject.transform())
                               .AddComponent<Engine::AudioSource>();
            // AddCopy carries this setting over to the pool's copies.
            source.playOnAwake = false;
            pool.templateSource = Engine::Ref<Engine::AudioSource>(source);
            manager.audioSourcePool = Engine::Ref<AudioSourcePool>(pool);

            // Clips are appended in the order the enumerators are described, while PlayUiSound
            // indexes by the id's number. The two agree only if the ids count up from 0 without
            // gaps.
            boost::mp11::mp_for_each<boost::describe::describe_enumerators<UiClipId>>(
                [&](auto id) { manager.listUiClip.push_back(Engine::MakeAudioClip(id.name, 1.0f)); });
            // Five races and two sexes give 10 clips, spelled the way PlayDieSound joins its
            // parts.
            for (const char* race : {"Human", "Beast", "Machine", "Immortal", "Transcended"}) {
                for (const char* sex : {"Male", "Female"})
                    manager.listCombatClip.push_back(
                        Engine::MakeAudioClip(std::string("death_") + race + "_" + sex, 1.2f));
            }
            for (const char* attack : {"Slash", "Blunt", "Pierce", "Magic", "Physic", "Effect", "Special"})
                manager.listCombatClip.push_back(Engine::MakeAudioClip(std::string("atk_") + attack, 0.4f));
            for (const char* name : {"ActionHeal", "TakeBuff", "TakeDebuff"})
                manager.listCombatClip.push_back(Engine::MakeAudioClip(name, 0.8f));
        }));
    // Inside this class the plain name PlayUiSound means the method, so the component type is
    // written with its full path.
    world.Get<Engine::BundleComponentTypes>().Register<Brennic::External::SoundManager::PlayUiSound>(
        "PlayUiSound");
}

}  // namespace Brennic::External::SoundManager
