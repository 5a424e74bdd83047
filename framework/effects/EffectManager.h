#pragma once

#include <string_view>

#include "framework/effects/EffectSetting.h"
#include "platform/core/Routine.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"

namespace Engine {
class World;
}

namespace Brennic::External::Effect {

class EffectObject;

// Plays pooled effect instances: takes a free instance of the effect's pool, places and scales it,
// keeps it on a moving target if asked, and hides it again when its time is up, which gives it back
// to its pool. Each play's life cycle is a frame routine on this component, advanced once per frame;
// its first step runs inside the play call. A template without a pool (never passed to Cached) plays
// nothing, without an error.
//
// Made once per run by a start-up hook from the built-in template "Setting/EffectManager"; it takes
// `Instance` and survives scene loads. Main thread only.
class EffectManager final
    : public Engine::SingletonComponent<EffectManager, Engine::SingletonPolicy::TakeOver> {
public:
    static constexpr std::string_view ResourcePath = "Setting/EffectManager";

    // The effect's pool in the object pools: filled to `number` instances / destroyed.
    void Cached(const Engine::TemplatePtr& effect, int number);
    void ClearCache(const Engine::TemplatePtr& effect);

    // Plays one instance and lets it end by itself.
    void PlayAndStop(const Engine::TemplatePtr& effect, const EffectSetting& setting);
    // Plays one instance and returns it, so that the caller can stop it (OffAnim); null when the
    // template has no pool.
    EffectObject* PlayWithHandle(const Engine::TemplatePtr& effect, const EffectSetting& setting);
    // Stops every running life cycle at once; the instances stay as they are (active ones too).
    void ForceStopAll();
    // `CustomDuration` for a CustomDuration effect, otherwise 0.
    static float GetDuration(const EffectObject& effect);

    // Registers the built-in template at ResourcePath (this component on its root) and the bundle
    // kinds of effect content: "EffectObject", "UiParticleHelper" and the behaviour
    // "StateMachineMulti".
    static void RegisterResources(Engine::World& world);
    // Adds the start-up hook that makes the manager from its built-in template.
    static void AddStartupHook(Engine::World& world);

private:
    Engine::Routine LifeCycle(Engine::Ref<EffectObject> effect, EffectSetting setting);
};

}  // namespace Brennic::External::Effect
