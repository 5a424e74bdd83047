#pragma once

#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"
#include "platform/core/Template.h"

namespace Engine {
class World;
}

namespace Brennic::External {

// Per-template pools of reusable instances for objects that a battle spawns many times a second
// (effects, projectiles). An instance is free while its object is inactive; taking it activates it,
// and its user gives it back by deactivating it. Pools key on the template's identity: two templates
// never share a pool, even copies of each other. Every pooled instance is a child of the pool
// holder's object and stays in its pool until the pool is cleared; a pooled object destroyed by
// someone else simply drops out of its pool.
//
// Made once per run by a start-up hook on the persistent object "[General] Pool Manager". Main
// thread only. An instance's own hooks may use the pools while it is being made.
class PoolManager final : public Engine::SingletonComponent<PoolManager, Engine::SingletonPolicy::TakeOver> {
public:
    // Registers the template and fills its pool up to `number` instances, all inactive; a pool that
    // holds as many or more is left as it is (pools never shrink here).
    template <class T>
    void Cached(const Engine::TemplatePtr& source, int number) {
        Cache(source, number);
    }
    // A free instance of the template's pool, activated; a new active one when all are in use (the
    // pool grows by one). Null for a template never registered with Cached, and when the instance's
    // root has no T (that instance is logged and left free).
    template <class T>
    T* GetFreeObject(const Engine::TemplatePtr& source) {
        Engine::GameObject* object = TakeFree(source);
        if (!object)
            return nullptr;
        if constexpr (std::is_same_v<T, Engine::GameObject>) {
            return object;
        } else {
            T* component = object->GetComponent<T>();
            if (!component)
                ReportMissingComponent(*object);
            return component;
        }
    }
    // Destroys the template's pool and every instance in it (at the end of the frame); nothing for a
    // template without a pool.
    template <class T>
    void ClearCache(const Engine::TemplatePtr& source) {
        Clear(source.get());
    }
    // Destroys every pool.
    void ClearAllCached();

    // How many instances the template's pool holds (0 without a pool); whether it has one.
    size_t PoolSize(const Engine::TemplatePtr& source) const;
    bool HasPool(const Engine::TemplatePtr& source) const;

    // Adds the start-up hook that creates the holder before the first scene loads.
    static void AddStartupHook(Engine::World& world);

private:
    struct Pool {
        Engine::TemplatePtr source;  // held, so that the identity stays this template's
        std::vector<Engine::Ref<Engine::GameObject>> instances;
    };

    void Cache(const Engine::TemplatePtr& source, int number);
    Engine::GameObject* TakeFree(const Engine::TemplatePtr& source);
    void Clear(const Engine::Template* source);
    // Makes one instance under the holder, appends it to the template's pool and returns it; null
    // when the pool went away while the instance was being made (the instance then goes too).
    Engine::GameObject* MakeInstance(const Engine::TemplatePtr& source, bool active);
    Pool* Find(const Engine::Template* source);
    void ReportMissingComponent(Engine::GameObject& object);

    std::unordered_map<const Engine::Template*, Pool> pools_;
};

}  // namespace Brennic::External
