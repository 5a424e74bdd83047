#pragma once

#include "platform/core/Component.h"
#include "platform/core/World.h"

namespace Engine {

// What happens when a second copy of a singleton component wakes while one holds `Instance`.
enum class SingletonPolicy {
    KeepFirst,   // the newcomer destroys its own object; the first copy stays in force
    KeepNewest,  // the newcomer destroys the older copy's object and takes its place
    TakeOver,    // the newcomer takes `Instance` without a check; the older copy lives on unheld
};

// Whether the object that holds the instance survives single scene loads.
enum class SingletonLifetime { Persistent, Scene };

// The one home of the game's `Instance` singletons: a component that claims the static
// `Instance()` when it wakes, by its policy, and gives it up when it is destroyed, so nothing
// outlives the world. Subclasses put their set-up in `OnSingletonAwake`, which runs only on the
// copy that holds `Instance` (never on one that gave way), and their tear-down in
// `OnSingletonDestroy`, which runs on every copy before the instance is released.
template <class T, SingletonPolicy Policy, SingletonLifetime Lifetime = SingletonLifetime::Persistent>
class SingletonComponent : public Component {
public:
    static T* Instance() noexcept { return instance_; }
    bool HoldsInstance() const noexcept { return instance_ == static_cast<const T*>(this); }

protected:
    virtual void OnSingletonAwake() {}
    virtual void OnSingletonDestroy() {}

private:
    void Awake() final {
        T* self = static_cast<T*>(this);
        if (instance_ && instance_ != self) {
            if constexpr (Policy == SingletonPolicy::KeepFirst) {
                GetWorld().Destroy(gameObject());
                return;
            } else if constexpr (Policy == SingletonPolicy::KeepNewest) {
                GetWorld().Destroy(instance_->gameObject());
            }
        }
        instance_ = self;
        if constexpr (Lifetime == SingletonLifetime::Persistent)
            GetWorld().DontDestroyOnLoad(gameObject());
        OnSingletonAwake();
    }

    void OnDestroy() final {
        OnSingletonDestroy();
        if (instance_ == static_cast<T*>(this))
            instance_ = nullptr;
    }

    // Per thread, as the current world is: a world on another thread has singletons of its own.
    static inline thread_local T* instance_ = nullptr;
};

}  // namespace Engine
