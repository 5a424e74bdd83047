#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <boost/describe.hpp>

#include "battle/logic/ground/ActionBase.h"
#include "framework/assets/BattleEffectConfig.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"
#include "platform/math/SlotMap.h"
#include "platform/media/Sprite.h"

namespace Engine {
class GameObject;
}

namespace Brennic::External::Effect {
class EffectObject;
}

namespace Brennic::Game::View {
class CharacterView;
}

namespace Brennic::Game::View::StatusEffect {

// What a status of the skill document looks like on a fighter.
struct StatusEffectData {
    std::string Id;
    // The looping effect shown while the status lasts; none shows nothing.
    Engine::TemplatePtr LoopPrefab;
    BattleEffect::LocatorType LoopPrefabLocator = BattleEffect::LocatorType::TopPoint;
    // The icon on the health bar; none shows no icon.
    Engine::SpritePtr IconData;
    bool IsNegative = false;
    // The status's name floats up as text when it is put on.
    bool ShowText = false;
};
BOOST_DESCRIBE_STRUCT(StatusEffectData, (),
                      (Id, LoopPrefab, LoopPrefabLocator, IconData, IsNegative, ShowText))

// The one-shot effect of a kind of command (the view plays those of heals and deaths).
struct ActionEffectData {
    Define::ActionCharacter Id = Define::ActionCharacter::TransitionBattle;
    Engine::TemplatePtr ActionPrefab;
    BattleEffect::LocatorType ActionPrefabLocator = BattleEffect::LocatorType::TopPoint;
};
BOOST_DESCRIBE_STRUCT(ActionEffectData, (), (Id, ActionPrefab, ActionPrefabLocator))

// The registry of what statuses and fighter actions look like in the battle view: per status id its
// looping effect, icon, negative flag and name text; per command kind a one-shot effect. It starts
// and stops the looping effects per fighter and status (at most one per fighter and status id,
// whatever the stack), plays the one-shot effects, and answers the HUD's icon and flag questions.
// Ids and kinds without an entry are ignored by every operation. Effects come from the effect pools
// that CachedData fills, which must run before the first fight; an effect whose locator resolves to
// nothing on the fighter plays at its base.
//
// A persistent component made from the bundle template "StatusManager" at every run of the start
// screen; the newest takes `Instance`. Main thread only.
class StatusManager final
    : public Engine::SingletonComponent<StatusManager, Engine::SingletonPolicy::TakeOver> {
public:
    // Content, set in the template; read into the lookups when the registry wakes.
    std::vector<StatusEffectData> CurrentStatus;
    std::vector<ActionEffectData> CurrentActions;

    // Fills the effect pools: 5 of each looping effect, 10 of each action effect.
    void CachedData();

    Engine::SpritePtr GetStatusIcon(std::string_view statusId) const;
    bool IsStatusShowName(std::string_view statusId) const;
    bool IsNegativeStatus(std::string_view statusId) const;

    // Plays the kind's effect once at the fighter, following its locator's position.
    void PlayActionEffect(Define::ActionCharacter id, CharacterView& characterView);
    // Starts the status's looping effect on the fighter, unless one runs there already; the effect
    // follows the locator's position and takes the fighter's scale.
    void AddStatus(const std::string& statusId, CharacterView& characterView);
    void RemoveStatus(const std::string& statusId, CharacterView& characterView);
    void RemoveAllStatus(CharacterView& characterView);
    // The objects of the fighter's running looping effects, in the order they were started.
    std::vector<Engine::GameObject*> GetEffectObjectList(const CharacterView& characterView) const;
    // The key of a looping effect: the fighter's in-game id, "-", the status id.
    static std::string GeneralHandleStatusId(const CharacterView& characterView, std::string_view statusId);

    // Registers the bundle kind "StatusManager" (this component with its two lists).
    static void RegisterKinds(Engine::World& world);

protected:
    void OnSingletonAwake() override;

private:
    struct Running {
        std::string fighterId;  // whose effect it is (the key's first part)
        Engine::Ref<External::Effect::EffectObject> effect;
    };
    const StatusEffectData* FindStatus(std::string_view statusId) const;

    std::map<std::string, StatusEffectData, std::less<>> dictStatus;
    std::map<Define::ActionCharacter, ActionEffectData> dictActions;
    Engine::SlotMap<std::string, Running> cachedEffectObjects;
};
BOOST_DESCRIBE_STRUCT(StatusManager, (), (CurrentStatus, CurrentActions))

}  // namespace Brennic::Game::View::StatusEffect
