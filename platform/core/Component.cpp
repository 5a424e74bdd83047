/*
 * Links a component to its object and its world, which does the work for coroutines, hooks and the
 * destroy token. Switching it on or off works on two flags: enabled_ holds what was asked for,
 * enabledCalled_ whether OnEnable is still owed an OnDisable. Memory comes from the block pool's
 * Components arena.
 */
#include "platform/core/Component.h"

#include "platform/core/BlockPool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Engine {

// What the world kept aside for it goes with it, after its own members, as members of its own would.
Component::~Component() {
    if (!hasExtra_)
        return;
    auto& extras = GetWorld().extras_;
    const auto it = extras.find(this);
    if (it == extras.end())
        return;
    // Out of the table before it goes: callbacks its token still holds may look the table up.
    const std::unique_ptr<CancellationTokenSource> token = std::move(it->second.destroyed);
    extras.erase(it);
}

void* Component::operator new(std::size_t size) {
    return BlockPool::Allocate(size, BlockPool::Arena::Components);
}

void Component::operator delete(void* block, std::size_t size) noexcept {
    // The size picks the free list, so it must fall in the class it was allocated from: 40 and 48
    // bytes share one, 49 uses the next.
    BlockPool::Release(block, size, BlockPool::Arena::Components);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

const std::string& Component::name() const {
    return gameObject_->name();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    if (IsDestroying())
        return;
    if (enabled) {
        // Before waking or under an inactive object, only enabled_ changes here.
        if (awoken_ && !enabledCalled_ && gameObject_->activeInHierarchy()) {
            // Set ahead of the hook, so that an OnEnable which disables its own component reaches
            // the branch below.
            enabledCalled_ = true;
            GetWorld().SyncRunning(*this);
            GetWorld().QueueStart(*this);
            GetWorld().CallHook(*this, &Component::OnEnable, "OnEnable");
        }
    } else if (enabledCalled_) {
        enabledCalled_ = false;
        GetWorld().SyncRunning(*this);
        GetWorld().CallHook(*this, &Component::OnDisable, "OnDisable");
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    GetWorld().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    GetWorld().StopRoutines(*this);
}

CancellationToken Component::destroyCancellationToken() {
    return GetWorld().DestroyToken(*this);
}

}  // namespace Engine
