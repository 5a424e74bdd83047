/*
 * Runs effect plays on top of the object pools. A play takes a free instance, stops the life cycle
 * its handle may still name, and starts a new one that places, shows, moves and, for timed
 * effects, hides the object. Deactivating the object is what frees it, whether the life cycle or
 * OffAnim does it. RegisterResources must have run before the start-up hook fires, since the hook
 * instantiates the manager from the template registered there.
 */
#include "framework/effects/EffectManager.h"

#include "framework/effects/EffectObject.h"
#include "framework/effects/StateMachineMulti.h"
#include "framework/effects/UiParticleHelper.h"
#include "framework/pools/PoolManager.h"
#include "platform/assets/BundleComponentTypes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace Brennic::External::Effect {

namespace {

PoolManager* Pools() {
    PoolManager* pools = PoolManager::Instance();
    if (!pools)
        Engine::Log::Error("EffectManager: there is no pool manager");
    return pools;
}

// With no target, or once it is destroyed, the effect stays at its last position.
void Follow(EffectObject& effect, const EffectSetting& setting) {
    Engine::Transform* target = setting.FollowTransform.Get();
    if (!target)
        return;
    effect.transform().SetPosition(target->position());
    if (setting.IsFollowRotate)
        effect.transform().SetRotation(target->rotation());
}

}  // namespace

void EffectManager::Cached(const Engine::TemplatePtr& effect, int number) {
    if (PoolManager* pools = Pools())
        pools->Cached<EffectObject>(effect, number);
}

void EffectManager::ClearCache(const Engine::TemplatePtr& effect) {
    if (PoolManager* pools = Pools())
        pools->ClearCache<EffectObject>(effect);
}

void EffectManager::PlayAndStop(const Engine::TemplatePtr& effect, const EffectSetting& setting) {
    (void)PlayWithHandle(effect, setting);
}

EffectObject* EffectManager::PlayWithHandle(const Engine::TemplatePtr& effect, const EffectSetting& setting) {
    // Asks for the pool manager directly instead of through Pools, so a play without one returns
    // null and logs nothing.
    PoolManager* pools = PoolManager::Instance();
    EffectObject* taken = pools && effect ? pools->GetFreeObject<EffectObject>(effect) : nullptr;
    if (!taken)
        return nullptr;
    Engine::Ref<EffectObject> instance(taken);
    // An instance given back by deactivating it directly may still have its last life cycle
    // running; that one must not end this play.
    if (instance->lifeCycle)
        StopCoroutine(instance->lifeCycle);
    const Engine::RoutineHandle handle = StartCoroutine(LifeCycle(instance, setting));
    // The first step has already run and activated the object, which can run other code; the
    // instance is tested again in case that destroyed it.
    if (instance)
        instance->lifeCycle = handle;
    return instance.Get();
}

void EffectManager::ForceStopAll() {
    // A stopped routine does not reach the deactivation at the end of LifeCycle, so active
    // instances stay out of their pools until something else deactivates them.
    StopAllCoroutines();
}

float EffectManager::GetDuration(const EffectObject& effect) {
    return effect.DestroyObjectFunction == DurationType::CustomDuration ? effect.CustomDuration : 0.0f;
}

// Both parameters are copies, because the routine outlives the play call that passed them.
Engine::Routine EffectManager::LifeCycle(Engine::Ref<EffectObject> effect, EffectSetting setting) {
    if (!effect)
        co_return;
    effect->transform().SetPosition(setting.Position);
    effect->transform().localScale = Engine::Vector3(setting.Scale, setting.Scale, setting.Scale);
    // Placed before activation, so the object does not appear where its previous play left it.
    Follow(*effect, setting);
    effect->gameObject().SetActive(true);
    if (effect->DestroyObjectFunction == DurationType::CustomDuration) {
        float remaining = effect->CustomDuration;
        for (;;) {
            // Tested before the frame's time is taken off. With 0.05 seconds and frames of 0.02,
            // remaining goes 0.03, 0.01, -0.01, and the fourth step hides the effect. A duration
            // of 0 hides it within the play call.
            if (remaining <= 0)
                break;
            remaining -= GetWorld().time().deltaTime;
            Follow(*effect, setting);
            co_yield nullptr;
            if (!effect)
                co_return;
        }
    } else {
        for (;;) {
            co_yield nullptr;
            if (!effect)
                co_return;
            Follow(*effect, setting);
        }
    }
    // Reached from the timed branch alone; the other loop ends only when the instance is destroyed
    // or the routine is stopped.
    effect->gameObject().SetActive(false);
}

void EffectObject::OffAnim() {
    gameObject().SetActive(false);
    if (EffectManager* manager = EffectManager::Instance(); manager && lifeCycle)
        manager->StopCoroutine(lifeCycle);
    // A life cycle that ends by itself leaves its handle set; clearing it here spares the next
    // play a needless stop.
    lifeCycle = {};
}

void EffectManager::RegisterResources(Engine::World& world) {
    world.resources().AddTemplate(std::string(ResourcePath),
                                  Engine::MakeTemplate("EffectManager", [](Engine::GameObject& root) {
                                      root.AddComponent<EffectManager>();
                                  }));
    auto& types = world.Get<Engine::BundleComponentTypes>();
    types.Register<EffectObject>("EffectObject");
    types.Register<UiParticleHelper>("UiParticleHelper");
    types.RegisterBehaviour<StateMachineMulti>("StateMachineMulti");
}

void EffectManager::AddStartupHook(Engine::World& world) {
    world.AddStartupHook([&world] {
        Engine::TemplatePtr source = world.resources().LoadTemplate(ResourcePath);
        if (!source || !Engine::TemplateComponent<EffectManager>(source)) {
            Engine::Log::Error("EffectManager: the built-in resource \"" + std::string(ResourcePath) +
                               "\" carries no effect manager");
            return;
        }
        Engine::Instantiate(source);
    });
}

}  // namespace Brennic::External::Effect
