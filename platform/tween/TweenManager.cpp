/*
 * Holds a world's tween cores in one list and steps, kills and counts those that are alive and not
 * nested. Add registers a core and returns a weak handle to it; OnFrameStep advances the list and
 * then calls Compact. Loops use an index and a count taken beforehand, because callbacks may add
 * tweens and make the vector reallocate. Entries are removed in Compact alone, after the stepping
 * loop, so indices stay valid during the loops.
 */
#include "platform/tween/TweenManager.h"

#include <algorithm>

#include "platform/tween/TweenCore.h"

namespace Engine {

TweenManager::~TweenManager() {
    for (auto& core : tweens_)
        core->Deactivate();
}

TweenManager& TweenManager::Current() {
    return World::Current().Get<TweenManager>();
}

Tween TweenManager::Add(std::shared_ptr<detail::TweenCore> core) {
    tweens_.push_back(core);
    return Tween(std::move(core));
}

int TweenManager::KillTarget(const Object& target, bool complete) {
    int killed = 0;
    // Completing may start new tweens (from on-complete): look only at those alive now.
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the core alive while its callbacks run.
        std::shared_ptr<detail::TweenCore> core = tweens_[i];
        if (!core->active || core->Nested() || !core->hasTarget || core->target.Get() != &target)
            continue;
        core->Kill(complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillAll(bool complete) {
    int killed = 0;
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> core = tweens_[i];
        if (!core->active || core->Nested())
            continue;
        core->Kill(complete);
        ++killed;
    }
    return killed;
}

size_t TweenManager::ActiveCount() const {
    return static_cast<size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& core) { return core->active && !core->Nested(); }));
}

void TweenManager::OnFrameStep(FrameStep step) {
    if (step != FrameStep::Tweens)
        return;
    const Time& time = world_.time();
    const size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        std::shared_ptr<detail::TweenCore> core = tweens_[i];
        // A tween put into a sequence since the last compaction is still listed here; its sequence
        // moves it, so stepping it too would be wrong.
        if (!core->Nested())
            core->Advance(time.deltaTime, time.unscaledDeltaTime);
    }
    Compact();
}

void TweenManager::Compact() {
    // For a nested core this drops the manager's share and leaves the sequence as its owner.
    std::erase_if(tweens_, [](const auto& core) { return !core->active || core->Nested(); });
}

}  // namespace Engine
