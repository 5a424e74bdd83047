/*
 * Keeps a list of instances per template and hands out the first inactive one, making another when
 * none is free. Cache has to register a template before TakeFree will serve it. Creating or
 * activating an instance can run hooks that use or clear these same pools, so the code looks a
 * pool up again after such a step and holds instances through references that turn null on
 * destruction.
 */
#include "framework/pools/PoolManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brennic::External {

void PoolManager::AddStartupHook(Engine::World& world) {
    world.AddStartupHook(
        [&world] { world.CreateObject("[General] Pool Manager").AddComponent<PoolManager>(); });
}

PoolManager::Pool* PoolManager::Find(const Engine::Template* source) {
    // The pointer stays valid while other pools are added, but not once this pool is erased.
    auto it = pools_.find(source);
    return it == pools_.end() ? nullptr : &it->second;
}

Engine::GameObject* PoolManager::MakeInstance(const Engine::TemplatePtr& source, bool active) {
    Engine::GameObject& made = Engine::Instantiate(*source, &transform());
    // Taken before SetActive, because the instance's own hooks may destroy it during activation.
    Engine::Ref<Engine::GameObject> instance(made);
    made.SetActive(active);
    // Looked up only now, since a hook may have cleared the pool while the instance was being
    // made.
    Pool* pool = Find(source.get());
    if (!pool || !instance) {
        if (instance)
            GetWorld().Destroy(*instance);
        return nullptr;
    }
    pool->instances.push_back(instance);
    return instance.Get();
}

void PoolManager::Cache(const Engine::TemplatePtr& source, int number) {
    if (!source)
        return;
    if (!Find(source.get()))
        pools_.emplace(source.get(), Pool{source, {}});
    // Each round looks up and counts again, because hooks may add instances or clear the pool.
    // With 3 live instances and `number` 5, two are made; 0 or less only registers the template.
    for (;;) {
        Pool* pool = Find(source.get());
        if (!pool)
            return;
        std::erase_if(pool->instances, [](const auto& instance) { return !instance; });
        if (static_cast<int>(pool->instances.size()) >= number)
            return;
        // Stops when an instance could not be kept, as trying again might never reach the number.
        if (!MakeInstance(source, false))
            return;
    }
}

Engine::GameObject* PoolManager::TakeFree(const Engine::TemplatePtr& source) {
    Pool* pool = source ? Find(source.get()) : nullptr;
    if (!pool)
        return nullptr;
    // One walk in pool order; instances destroyed elsewhere drop out once the walk is over.
    Engine::Ref<Engine::GameObject> taken;
    bool gone = false;
    for (const Engine::Ref<Engine::GameObject>& instance : pool->instances) {
        Engine::GameObject* object = instance.Get();
        if (!object || object->IsDestroying()) {
            gone = true;
        } else if (!object->activeSelf()) {
            // Copied out of the list, because the erase below may move or remove the element it
            // came from.
            taken = instance;
            // Dead entries behind this one are not seen in this walk; they stay listed until a
            // later walk or clean-up reaches them.
            break;
        }
    }
    if (gone)
        std::erase_if(pool->instances,
                      [](const auto& instance) { return !instance || instance->IsDestroying(); });
    if (!taken)
        return MakeInstance(source, true);
    taken->SetActive(true);
    // Read through the reference again, so the result is null if activation destroyed the object.
    return taken.Get();
}

void PoolManager::Clear(const Engine::Template* source) {
    auto it = pools_.find(source);
    if (it == pools_.end())
        return;
    // The list is moved out and the pool erased before anything is destroyed, so hooks that run on
    // destruction find no pool and cannot disturb this loop.
    std::vector<Engine::Ref<Engine::GameObject>> instances = std::move(it->second.instances);
    pools_.erase(it);
    for (const auto& instance : instances) {
        if (Engine::GameObject* object = instance.Get())
            GetWorld().Destroy(*object);
    }
}

void PoolManager::ClearAllCached() {
    // Emptied first for the same reason as in Clear: a pool that a hook registers meanwhile goes
    // into the new map and survives.
    auto pools = std::move(pools_);
    pools_.clear();
    for (auto& [key, pool] : pools) {
        for (const auto& instance : pool.instances) {
            if (Engine::GameObject* object = instance.Get())
                GetWorld().Destroy(*object);
        }
    }
}

size_t PoolManager::PoolSize(const Engine::TemplatePtr& source) const {
    auto it = source ? pools_.find(source.get()) : pools_.end();
    if (it == pools_.end())
        return 0;
    // Counts live references only, as destroyed instances may still be listed and a const method
    // cannot erase them.
    return static_cast<size_t>(
        std::count_if(it->second.instances.begin(), it->second.instances.end(),
                      [](const auto& instance) { return static_cast<bool>(instance); }));
}

bool PoolManager::HasPool(const Engine::TemplatePtr& source) const {
    return source && pools_.contains(source.get());
}

void PoolManager::ReportMissingComponent(Engine::GameObject& object) {
    Engine::Log::Error("PoolManager: the pooled \"" + object.name() + "\" lacks the component asked for");
    // Deactivating makes the instance free again, so a request with the wrong type does not keep
    // it in use.
    object.SetActive(false);
}

}  // namespace Brennic::External
