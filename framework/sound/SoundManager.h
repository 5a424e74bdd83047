#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <boost/describe.hpp>

#include "framework/sound/BgmPlayer.h"
#include "framework/sound/FxPlayer.h"
#include "model/config/Enums.h"
#include "model/skills/SkillDefine.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/math/SlotMap.h"
#include "platform/media/AudioClip.h"
#include "platform/media/AudioSource.h"

namespace Engine {
class GameObject;
class World;
}  // namespace Engine

namespace Brennic::External::SoundManager {

class AudioSourcePool;

// The persistent sound service: background music with fades, interface sounds and the combat
// sounds of the two teams, played through a pool of audio sources and routed to four mixer groups.
// Music and sound effects can each be switched off; the switches live in the preferences
// "SoundIsOnBgm" and "SoundIsOnFx" (1 on, anything else off, a missing key on). Clips, groups and
// the source template are content, set on the manager's object.
//
// The first instance is `Instance` for the whole run and survives scene loads; a later one destroys
// its own object. Main thread only.
class SoundManager final
    : public Engine::SingletonComponent<SoundManager, Engine::SingletonPolicy::KeepFirst> {
public:
    enum class UiClipId {
        touch_screen = 0,
        levelup_account = 1,
        levelup_equipment = 2,
        levelup_character = 3,
        starup_character = 4,
        starup_equipment = 5,
        collect_idleloot = 6,
        show_popup_reward = 7,
        boss_appear_start = 8,
        boss_appear_end = 9,
        victory = 10,
        defeat = 11,
        gacha_open_box = 12,
        gacha_open_card = 13,
        gacha_show_legend = 14,
        tap_button = 15,
    };
    BOOST_DESCRIBE_NESTED_ENUM(UiClipId, touch_screen, levelup_account, levelup_equipment, levelup_character,
                               starup_character, starup_equipment, collect_idleloot, show_popup_reward,
                               boss_appear_start, boss_appear_end, victory, defeat, gacha_open_box,
                               gacha_open_card, gacha_show_legend, tap_button)
    using BgmId = BgmPlayer::BgmId;
    using MixerGroupId = FxPlayer::MixerGroupId;
    using MixerGroupState = FxPlayer::MixerGroupState;

    static constexpr std::string_view PrefNameFx = "SoundIsOnFx";
    static constexpr std::string_view PrefNameBgm = "SoundIsOnBgm";

    // Content.
    Engine::Ref<Engine::AudioListener> defaultAudioListener;
    Engine::Ref<AudioSourcePool> audioSourcePool;
    std::vector<Engine::AudioClipPtr> listUiClip;  // by UiClipId; each named after its id
    std::vector<Engine::AudioClipPtr> listCombatClip;
    FxPlayer fxPlayer;
    BgmPlayer bgmPlayer;

    // State.
    Engine::Ref<Engine::AudioListener> currentAudioListener;
    std::unordered_map<std::string, Engine::AudioClipPtr, Engine::StringKeyHash, std::equal_to<>>
        dictCombatClip;
    BgmId currentBgMusic = BgmId::None;

    // Interface sounds on the Hud group, when the Fx and Hud gates are on.
    void PlayUiSound(UiClipId id, const Engine::GameObject* owner);
    // Stops `owner`'s source that plays the clip named like `id`.
    void StopUiSound(UiClipId id, const Engine::GameObject* owner);
    // Combat sounds on MyTeam (team 0) or EnemyTeam (any other team), when Fx and that gate are on.
    void PlayCombatSound(const Engine::AudioClipPtr& clip, int teamId, const Engine::GameObject* owner);
    // The combat clip of that name; a name not in the table plays nothing.
    void PlayCombatSound(std::string_view clipName, int teamId, const Engine::GameObject* owner);
    void StopCombatSound(const Engine::AudioClipPtr& clip, const Engine::GameObject* owner);
    // "death_{race}_{sex}", "atk_{attack type}", "ActionHeal", "TakeBuff" / "TakeDebuff".
    void PlayDieSound(Server::Enum::RaceCharacterType race, Server::Enum::Sex sex, int teamId,
                      const Engine::GameObject* owner);
    void PlayHitSound(Server::Enum::TypeAttack attackType, int teamId, const Engine::GameObject* owner);
    void PlayHealSound(int teamId, const Engine::GameObject* owner);
    void PlayStatusSound(Game::Define::StatusBehaviorType type, int teamId, const Engine::GameObject* owner);

    void SetFxMixerState(MixerGroupId id, MixerGroupState state);
    // The master switch of sound effects; writes "SoundIsOnFx".
    void SetFxStatus(bool isOn);
    // Remembers the music and, while music is on, changes to it.
    void SetBgm(BgmId id);
    // Fades the music out / stops it at once.
    void StopBgm();
    void ForceStopBgm();
    // The music switch; writes "SoundIsOnBgm"; switched on, the remembered music starts.
    void SetBgmStatus(bool isOn);
    // Null gives the default listener back.
    void SetAudioListener(Engine::AudioListener* listener);

    // The built-in template "SoundManager": the manager with its listener, four effect groups and a
    // music group, the source template and the music, interface and combat clips; and the bundle kind
    // "PlayUiSound".
    static void RegisterResources(Engine::World& world);

protected:
    void OnSingletonAwake() override;

private:
    void Play(const Engine::AudioClipPtr& clip, MixerGroupId group, const Engine::GameObject* owner);
    static bool PrefIsOn(std::string_view key);
};

}  // namespace Brennic::External::SoundManager
